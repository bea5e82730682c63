#include "model/TriangleLayer.h"

#include "geometry/VazPathFactory.h"
#include "model/DefaultNodeNames.h"

namespace Ostrel::Vaz {

TriangleLayer::TriangleLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Triangle());
}

void TriangleLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateTriangle(Path());
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> TriangleLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<TriangleLayer>(document);
}

void TriangleLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    PathLayer::CloneFill(target, keepIds, forInstance);
    if (auto* triangle = dynamic_cast<TriangleLayer*>(&target)) triangle->m_equilateral = m_equilateral;
}

} // namespace Ostrel::Vaz
