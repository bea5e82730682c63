// Conversions between the toolkit's value types and the drawing library's (for the toolkit's sources).
#pragma once

#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "platform/ui/media/Color.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/Rect.h"

namespace Ostrel::UI::Gfx {

inline gfx::SKMatrix ToSK(const Matrix& m) {
    return gfx::SKMatrix(float(m.M11), float(m.M21), float(m.M31), float(m.M12), float(m.M22), float(m.M32));
}
inline gfx::SKRect ToSK(const Rect& r) { return {float(r.X), float(r.Y), float(r.X + r.Width), float(r.Y + r.Height)}; }
inline gfx::SKPoint ToSK(Point p) { return {float(p.X), float(p.Y)}; }
inline gfx::SKColor ToSK(Color c) { return gfx::SKColor(c.ToUInt32()); }
inline Rect FromSK(const gfx::SKRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

} // namespace Ostrel::UI::Gfx
