#pragma once

#include <cstddef>
#include <memory>

#include "gfx/SKColor.h"

namespace Ostrel {

// A colour stop of a gradient; held by shared_ptr (gradients reuse stop objects when copying).
class VazGradientStop {
public:
    VazGradientStop() = default;
    VazGradientStop(float position, gfx::SKColor color) : m_position(position), m_color(color) {}

    float Position() const { return m_position; }
    void SetPosition(float position) { m_position = position; }
    gfx::SKColor Color() const { return m_color; }
    void SetColor(gfx::SKColor color) { m_color = color; }

    // Positions within 0.0001 and the same colour.
    bool Equals(const VazGradientStop& other) const;
    bool operator==(const VazGradientStop& other) const { return Equals(other); }
    // The colour only: positions equal within the tolerance must not hash apart.
    std::size_t GetHashCode() const;

private:
    float m_position = 0;
    gfx::SKColor m_color;
};

} // namespace Ostrel
