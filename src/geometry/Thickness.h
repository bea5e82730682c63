#pragma once

#include <cstddef>
#include <string>

namespace Ostrel::Maths {

// Insets per side (border widths, paddings, outsets): four single-precision values and a read-only
// uniform flag set by the constructors. Equality is within 0.0001 per side and ignores the flag.
// A default-constructed Thickness has four zero sides and IsUniform false.
class Thickness {
public:
    constexpr Thickness() = default;
    // All four sides; uniform.
    constexpr explicit Thickness(float uniform)
        : m_left(uniform), m_top(uniform), m_right(uniform), m_bottom(uniform), m_isUniform(true) {}
    // Left and right take the horizontal value, top and bottom the vertical one.
    constexpr Thickness(float horizontal, float vertical)
        : m_left(horizontal),
          m_top(vertical),
          m_right(horizontal),
          m_bottom(vertical),
          m_isUniform(Same(vertical, horizontal)) {}
    constexpr Thickness(float left, float top, float right, float bottom)
        : m_left(left),
          m_top(top),
          m_right(right),
          m_bottom(bottom),
          m_isUniform(Same(right, left) && Same(bottom, top) && Same(bottom, right)) {}

    constexpr float Left() const { return m_left; }
    constexpr float Top() const { return m_top; }
    constexpr float Right() const { return m_right; }
    constexpr float Bottom() const { return m_bottom; }
    constexpr bool IsUniform() const { return m_isUniform; }
    // Left when uniform, otherwise 1.
    constexpr float Single() const { return m_isUniform ? m_left : 1.0f; }
    constexpr bool IsEmpty() const { return m_isUniform && m_left == 0; }
    // All four sides zero, whatever the flag.
    constexpr bool IsDefault() const { return m_left == 0 && m_top == 0 && m_right == 0 && m_bottom == 0; }

    // Each side divided by d; the uniform flag is recomputed.
    Thickness operator/(float d) const { return {m_left / d, m_top / d, m_right / d, m_bottom / d}; }

    // One inset snapped for drawing: below 0.05 gives 0, below 0.375 gives 0.25, below 0.875 gives 0.5,
    // otherwise the nearest integer (ties to even).
    static float Round(float value);
    // Every side through Round(float); the uniform flag is recomputed.
    Thickness Round() const;

    // Every side within 0.0001; the flag is not compared.
    bool Equals(const Thickness& other) const;
    bool operator==(const Thickness& other) const { return Equals(other); }
    // Combines the exact sides: values equal within the tolerance may hash differently.
    std::size_t GetHashCode() const;

    // "Left,Top,Right,Bottom", shortest numbers with the current locale's decimal separator.
    std::string ToString() const;

private:
    // Exact equality in which NaN equals NaN.
    static constexpr bool Same(float a, float b) { return a == b || (a != a && b != b); }

    float m_left = 0;
    float m_top = 0;
    float m_right = 0;
    float m_bottom = 0;
    bool m_isUniform = false;
};

} // namespace Ostrel::Maths

template <>
struct std::hash<Ostrel::Maths::Thickness> {
    std::size_t operator()(const Ostrel::Maths::Thickness& t) const noexcept { return t.GetHashCode(); }
};
