#pragma once

#include "gfx/SKColor.h"
#include "gfx/SKPaint.h"

namespace Ostrel::Vaz {

// The renderer's reusable fill and stroke paints, handed to every Draw call. Render thread only.
class Paint {
public:
    Paint();

    gfx::SKPaint& Fill() { return m_fill; }
    gfx::SKPaint& Stroke() { return m_stroke; }

    gfx::SKColor FillColor() const { return m_fill.Color(); }
    void SetFillColor(gfx::SKColor color) { m_fill.SetColor(color); }
    gfx::SKColor StrokeColor() const { return m_stroke.Color(); }
    void SetStrokeColor(gfx::SKColor color) { m_stroke.SetColor(color); }
    float StrokeWidth() const { return m_stroke.StrokeWidth(); }
    void SetStrokeWidth(float width) { m_stroke.SetStrokeWidth(width); }

    // Clears shaders, path effects and filters of both paints.
    void FullClear();

private:
    gfx::SKPaint m_fill;
    gfx::SKPaint m_stroke;
};

} // namespace Ostrel::Vaz
