#include "style/VazBlurEffect.h"

#include "style/StyleHash.h"

namespace Ostrel {

const VazBlurEffect& VazBlurEffect::Default() {
    static const VazBlurEffect blur;
    return blur;
}

bool VazBlurEffect::IsDefault() const {
    return !m_isEnabled && m_type == BlurType::Gaussian && StyleHash::FloatNear(m_radius, 10.0f);
}

void VazBlurEffect::SetDefaults() {
    m_saturation = 1;
    m_radius = 5;
    m_isEnabled = false;
}

gfx::SKRect VazBlurEffect::ExpandBounds(const gfx::SKRect& rect) const {
    float g = 1.5f * m_radius;
    return {rect.left - g, rect.top - g, rect.right + g, rect.bottom + g};
}

bool VazBlurEffect::Equals(const VazBlurEffect& other, float scale) const {
    using StyleHash::FloatNear;
    return FloatNear(m_radius / scale, other.m_radius) && m_isEnabled == other.m_isEnabled && m_type == other.m_type &&
           m_center.X == other.m_center.X && m_center.Y == other.m_center.Y &&
           FloatNear(m_saturation, other.m_saturation) && FloatNear(m_motionAngle, other.m_motionAngle);
}

std::size_t VazBlurEffect::GetHashCode() const {
    std::size_t h = m_isEnabled ? 1 : 0;
    StyleHash::Combine(h, static_cast<std::size_t>(m_type));
    StyleHash::Combine(h, StyleHash::Float(m_center.X));
    StyleHash::Combine(h, StyleHash::Float(m_center.Y));
    return h;
}

void VazBlurEffect::ApplyPropertiesFrom(const VazBlurEffect& other) {
    m_center = other.m_center;
    m_isEnabled = other.m_isEnabled;
    m_motionAngle = other.m_motionAngle;
    m_type = other.m_type;
    m_radius = other.m_radius;
    m_saturation = other.m_saturation;
    m_isOpen = other.m_isOpen;
}

} // namespace Ostrel
