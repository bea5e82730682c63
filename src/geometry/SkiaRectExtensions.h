#pragma once

#include <array>

#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "gfx/SKRect.h"

namespace Ostrel::Maths {

// Pure operations on gfx::SKRect (left, top, right, bottom). Containment and overlap tests include edges.
struct SkiaRectExtensions {
    static bool ContainsPoint(const gfx::SKRect& r, Vector2 p);
    // r lies inside o; shared edges allowed.
    static bool IsInside(const gfx::SKRect& r, const gfx::SKRect& o);
    // The rectangles overlap; sharing an edge counts.
    static bool IsOverlaps(const gfx::SKRect& r, const gfx::SKRect& o);
    // horizontal set: left ≤ v ≤ right; clear: top ≤ v ≤ bottom.
    static bool IsOverlapOneSide(const gfx::SKRect& r, float value, bool horizontal);
    static gfx::SKRect Expand(const gfx::SKRect& r, const Thickness& t);
    // Grown on every side by `amount` (|amount| ≤ 0.001 returns r). A shrink past the centre collapses
    // that axis to its centre line; the result is never inside out.
    static gfx::SKRect Expand(const gfx::SKRect& r, float amount);
    // The smallest rectangle holding both, edge by edge with MathCore's IEEE minimum and maximum (a NaN
    // edge spreads).
    static gfx::SKRect IeeeUnion(const gfx::SKRect& a, const gfx::SKRect& b);
    // r in coordinates whose origin is p.
    static gfx::SKRect Relative(const gfx::SKRect& r, Vector2 p);
    // r contains o, or (neither containing the other) the shared area exceeds `ratio` of o's area.
    static bool ContainsOrIntersectsWithRatio(const gfx::SKRect& r, const gfx::SKRect& o, float ratio);
    // Either contains the other, or the shared area exceeds `ratio` of either one's area.
    static bool IntersectsViewportWithRatio(const gfx::SKRect& r, const gfx::SKRect& o, float ratio);
    // Moves a degenerate axis (size under 0.01) up or left by one unit, keeping its size.
    static gfx::SKRect FixHorizontalVerticalSize(const gfx::SKRect& r);
    // The four corners (top-left, top-right, bottom-right, bottom-left) exactly, then the centres of the
    // top, bottom, right and left sides with each coordinate rounded down.
    static std::array<Vector2, 8> GetCornerPointsAndSideCenters(const gfx::SKRect& r);
};

} // namespace Ostrel::Maths
