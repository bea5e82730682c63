#pragma once

#include "geometry/Thickness.h"
#include "style/VazFill.h"

namespace Ostrel {

// A fill stroked along the layer's outline, with a width per side and a position.
class VazBorder : public VazFill {
public:
    VazBorder() = default;
    VazBorder(gfx::SKColor color, float width);
    VazBorder(const VazBorder& other);

    BorderPosition Position() const { return m_position; }
    void SetPosition(BorderPosition position) { m_position = position; }
    const Maths::Thickness& Thickness() const { return m_thickness; }
    void SetThickness(const Maths::Thickness& thickness);

    // The fill's rule, and not all four sides zero.
    bool EvaluateIsVisible() const override;

    // Only another border can be equal.
    bool Equals(const VazFill& other) const override;
    bool EqualsSkipColorVariable(const VazBorder& other) const;
    // This border's thickness divided by scale against other's.
    bool EqualsSkipColorVariable(const VazBorder& other, float scale) const;
    // The thickness is compared within a tolerance, so only the position joins the fill's hash.
    std::size_t GetHashCode() const override;
    // The fill's properties except the pattern, then thickness and position; other must be a border to
    // carry those.
    void ApplyPropertiesFrom(const VazFill& other) override;

private:
    bool BorderEquals(const VazBorder& other, bool compareVariable, float scale) const;

    BorderPosition m_position = BorderPosition::Center;
    Maths::Thickness m_thickness{1.0f};
};

} // namespace Ostrel
