#pragma once

#include "geometry/Thickness.h"
#include "gfx/SKRoundRect.h"

namespace Ostrel::Maths {

// Moving a rounded rectangle's edges by per-side insets while adjusting its corner radii (for inside and
// outside borders). Both change the given rounded rectangle in place; square corners stay square.
struct SkRoundRectExtensions {
    // Each edge moves inward by its side; each positive radius axis loses its own side (and may go
    // negative before the rounded rectangle normalises it).
    static void Inset(gfx::SKRoundRect& roundRect, const Thickness& t);
    // Each edge moves outward by its side; both positive radius axes of a corner grow by the smaller of
    // that corner's two sides.
    static void Outset(gfx::SKRoundRect& roundRect, const Thickness& t);
};

} // namespace Ostrel::Maths
