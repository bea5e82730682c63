#include "style/VazShadowEffect.h"

#include "style/StyleHash.h"
#include "style/VazStyle.h"

namespace Ostrel {

VazShadowEffect::VazShadowEffect(const VazShadowEffect& other) { ApplyPropertiesFrom(other); }

gfx::SKRect VazShadowEffect::ExpandBounds(bool flippedHorizontally, bool flippedVertically,
                                          const gfx::SKRect& rect) const {
    float g = 1.5f * m_radius;
    float s = m_spread;
    float ox = flippedHorizontally ? -m_offset.X : m_offset.X;
    float oy = flippedVertically ? -m_offset.Y : m_offset.Y;
    return {rect.left - g + ox - s, rect.top - g + oy - s, rect.right + g + ox + s, rect.bottom + g + oy + s};
}

void VazShadowEffect::SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) {
    Ostrel::ColorVariable::Relink(m_colorVariable, m_variableSubscription, std::move(variable), m_color,
                                  [this](Ostrel::ColorVariable& sender) { OnValueChanged(sender); });
}

void VazShadowEffect::OnValueChanged(Ostrel::ColorVariable&) {
    if (m_colorVariable) m_color = m_colorVariable->Value();
    if (m_parent) m_parent->NotifyParent();
}

bool VazShadowEffect::Equals(const VazShadowEffect& other) const {
    if (this == &other) return true;
    return ShadowEquals(other, true, 1.0f);
}

bool VazShadowEffect::ShadowEquals(const VazShadowEffect& other, bool compareVariable, float scale) const {
    using StyleHash::FloatNear;
    return m_color == other.m_color &&
           (!compareVariable || Ostrel::ColorVariable::Same(m_colorVariable, other.m_colorVariable)) &&
           FloatNear(m_radius / scale, other.m_radius) && FloatNear(m_spread / scale, other.m_spread) &&
           FloatNear(m_offset.X / scale, other.m_offset.X) && FloatNear(m_offset.Y / scale, other.m_offset.Y) &&
           m_isEnabled == other.m_isEnabled && FloatNear(m_opacity, other.m_opacity) &&
           m_blendMode == other.m_blendMode;
}

std::size_t VazShadowEffect::GetHashCode() const {
    std::size_t h = m_color.value;
    StyleHash::Combine(h, m_colorVariable ? m_colorVariable->GetHashCode() : 0);
    StyleHash::Combine(h, m_isEnabled ? 1 : 0);
    StyleHash::Combine(h, static_cast<std::size_t>(m_blendMode));
    return h;
}

void VazShadowEffect::ApplyPropertiesFrom(const VazShadowEffect& other) {
    if (this == &other) return;
    m_blendMode = other.m_blendMode;
    m_radius = other.m_radius;
    m_color = other.m_color;
    SetColorVariable(other.m_colorVariable);
    m_opacity = other.m_opacity;
    m_isEnabled = other.m_isEnabled;
    m_offset = other.m_offset;
    m_spread = other.m_spread;
    m_isOpen = other.m_isOpen;
}

} // namespace Ostrel
