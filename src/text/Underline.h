#pragma once

#include "gfx/SKPath.h"

namespace Ostrel::Text {

// The underline of a glyph run: horizontal segments in the run's coordinates, to be stroked with Thickness.
// The segments leave gaps where descenders cross the underline.
class Underline {
public:
    Underline(gfx::SKPath path, float thickness) : m_path(std::move(path)), m_thickness(thickness) {}

    const gfx::SKPath& Path() const { return m_path; }
    float Thickness() const { return m_thickness; }
    // Releases the path.
    void Dispose() { m_path.Reset(); }

private:
    gfx::SKPath m_path;
    float m_thickness;
};

} // namespace Ostrel::Text
