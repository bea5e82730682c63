#include "model/PolygonLayer.h"

#include "geometry/VazPathFactory.h"
#include "model/DefaultNodeNames.h"
#include "model/ShapeRebuild.h"

namespace Ostrel::Vaz {

PolygonLayer::PolygonLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Polygon());
}

void PolygonLayer::SetVertexCount(int count) {
    ShapeRebuild::KeepingRadius(*this,
                                [&] { Ostrel::Paths::VazPathFactory::CreateRegularPolygon(Path(), count, 0.5f); });
}

void PolygonLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateRegularPolygon(Path(), 5, 0.5f);
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> PolygonLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<PolygonLayer>(document);
}

} // namespace Ostrel::Vaz
