#include "geometry/Thickness.h"

#include <cmath>
#include <functional>

#include "geometry/NumberText.h"

namespace Ostrel::Maths {

float Thickness::Round(float value) {
    if (value < 0.05f) return 0;
    if (value < 0.375f) return 0.25f;
    if (value < 0.875f) return 0.5f;
    return std::nearbyint(value);
}

Thickness Thickness::Round() const { return {Round(m_left), Round(m_top), Round(m_right), Round(m_bottom)}; }

bool Thickness::Equals(const Thickness& o) const {
    return std::fabs(m_left - o.m_left) < 0.0001f && std::fabs(m_top - o.m_top) < 0.0001f &&
           std::fabs(m_right - o.m_right) < 0.0001f && std::fabs(m_bottom - o.m_bottom) < 0.0001f;
}

std::size_t Thickness::GetHashCode() const {
    std::size_t h = 17;
    for (float v : {m_left, m_top, m_right, m_bottom}) h = h * 31 + std::hash<float>{}(v);
    return h;
}

std::string Thickness::ToString() const {
    using NumberText::CurrentCulture;
    return CurrentCulture(m_left) + "," + CurrentCulture(m_top) + "," + CurrentCulture(m_right) + "," +
           CurrentCulture(m_bottom);
}

} // namespace Ostrel::Maths
