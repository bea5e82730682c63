#include "model/StarLayer.h"

#include "geometry/VazPathFactory.h"
#include "model/DefaultNodeNames.h"
#include "model/ShapeRebuild.h"

namespace Ostrel::Vaz {

StarLayer::StarLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    m_ratio = 0.5f;
    SetName(DefaultNodeNames::Star());
}

void StarLayer::SetVertexCount(int count) {
    ShapeRebuild::KeepingRadius(*this,
                                [&] { Ostrel::Paths::VazPathFactory::CreateStar(Path(), count, m_ratio * 0.5f); });
}

void StarLayer::SetRatio(float ratio) {
    m_ratio = ratio;
    int count = HasLayerFlag(LayerFlags::IsEdited) ? 5 : GetVertexCount();
    ShapeRebuild::KeepingRadius(*this,
                                [&] { Ostrel::Paths::VazPathFactory::CreateStar(Path(), count, m_ratio * 0.5f); });
}

void StarLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateStar(Path(), 5, m_ratio * 0.5f);
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> StarLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<StarLayer>(document);
}

void StarLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    PathLayer::CloneFill(target, keepIds, forInstance);
    if (auto* star = dynamic_cast<StarLayer*>(&target)) star->m_ratio = m_ratio;
}

} // namespace Ostrel::Vaz
