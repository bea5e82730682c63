#include "style/VazBorder.h"

#include <typeinfo>

#include "style/StyleHash.h"

namespace Ostrel {

VazBorder::VazBorder(gfx::SKColor color, float width) : VazFill(color), m_thickness(width) { UpdateIsVisible(); }

VazBorder::VazBorder(const VazBorder& other) : VazFill() { ApplyPropertiesFrom(other); }

void VazBorder::SetThickness(const Maths::Thickness& thickness) {
    m_thickness = thickness;
    UpdateIsVisible();
}

bool VazBorder::EvaluateIsVisible() const { return VazFill::EvaluateIsVisible() && !m_thickness.IsEmpty(); }

bool VazBorder::Equals(const VazFill& other) const {
    if (this == &other) return true;
    if (typeid(other) != typeid(VazBorder)) return false;
    return BorderEquals(static_cast<const VazBorder&>(other), true, 1.0f);
}

bool VazBorder::EqualsSkipColorVariable(const VazBorder& other) const { return BorderEquals(other, false, 1.0f); }

bool VazBorder::EqualsSkipColorVariable(const VazBorder& other, float scale) const {
    return BorderEquals(other, false, scale);
}

bool VazBorder::BorderEquals(const VazBorder& other, bool compareVariable, float scale) const {
    Maths::Thickness mine = scale == 1.0f ? m_thickness : m_thickness / scale;
    return mine.Equals(other.m_thickness) && m_position == other.m_position && FillEquals(other, compareVariable);
}

std::size_t VazBorder::GetHashCode() const {
    std::size_t h = FillHash();
    StyleHash::Combine(h, static_cast<std::size_t>(m_position));
    return h;
}

void VazBorder::ApplyPropertiesFrom(const VazFill& other) {
    if (this == &other) return;
    ApplyFillProperties(other, false);
    if (auto* border = dynamic_cast<const VazBorder*>(&other)) {
        m_thickness = border->m_thickness;
        UpdateIsVisible();
        m_position = border->m_position;
    }
}

} // namespace Ostrel
