#include "style/VazGradientStop.h"

#include <functional>

#include "style/StyleHash.h"

namespace Ostrel {

bool VazGradientStop::Equals(const VazGradientStop& other) const {
    return StyleHash::FloatNear(m_position, other.m_position) && m_color == other.m_color;
}

std::size_t VazGradientStop::GetHashCode() const { return std::hash<std::uint32_t>{}(m_color.value); }

} // namespace Ostrel
