#include "model/OvalLayer.h"

#include <cmath>

#include "geometry/VazPathFactory.h"
#include "model/DefaultNodeNames.h"

namespace Ostrel::Vaz {

OvalLayer::OvalLayer(std::weak_ptr<IDoc> document) : PathLayer(std::move(document)) {
    SetName(DefaultNodeNames::Oval());
}

void OvalLayer::SetArcAngle(float angle) { RebuildArc(angle, m_arcRatio, m_arcStartAngle); }
void OvalLayer::SetArcRatio(float ratio) { RebuildArc(m_arcAngle, ratio, m_arcStartAngle); }
void OvalLayer::SetArcStartAngle(float angle) { RebuildArc(m_arcAngle, m_arcRatio, angle); }

void OvalLayer::RebuildArc(float angle, float ratio, float startAngle) {
    float radius = GetSingleValueCornerRadius();
    Ostrel::Paths::VazPathFactory::CreateCircle(Path(), angle, ratio, startAngle);
    m_arcAngle = angle;
    m_arcRatio = ratio;
    m_arcStartAngle = startAngle;
    RescalePath();
    if (std::fabs(radius) > 1e-10f) SetSingleValueCornerRadius(radius);
    Invalidate();
    SetDirty();
    OnLayerChanged(6);
}

void OvalLayer::UpdatePaths() {
    Ostrel::Paths::VazPathFactory::CreateCircle(Path(), m_arcAngle, m_arcRatio, m_arcStartAngle);
    RescalePath();
    Invalidate();
}

std::shared_ptr<Layer> OvalLayer::CloneConstruct(const std::shared_ptr<IDoc>& document) {
    return std::make_shared<OvalLayer>(document);
}

void OvalLayer::CloneFill(Layer& target, bool keepIds, bool forInstance) {
    PathLayer::CloneFill(target, keepIds, forInstance);
    if (auto* oval = dynamic_cast<OvalLayer*>(&target)) {
        oval->m_arcAngle = m_arcAngle;
        oval->m_arcRatio = m_arcRatio;
        oval->m_arcStartAngle = m_arcStartAngle;
    }
}

} // namespace Ostrel::Vaz
