#include "model/LineLayer.h"
#include "model/DefaultNodeNames.h"

namespace Ostrel::Vaz {

LineLayer::LineLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Line());
}

void LineLayer::UpdatePaths() {
    using Ostrel::Paths::CurveMode;
    using Ostrel::Paths::Vertex;
    auto& vertices = Path().Vertexes();
    vertices.clear();
    vertices.push_back(Vertex({0, 0}, {0, 0}, {0, 0}, 0, CurveMode::Straight, false, false));
    vertices.push_back(Vertex({1, 1}, {1, 1}, {1, 1}, 0, CurveMode::Straight, false, false));
    Path().SetIsClosed(false);
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> LineLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<LineLayer>(document);
}

} // namespace Ostrel::Vaz
