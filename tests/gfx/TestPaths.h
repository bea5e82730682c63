// Small paths shared by the drawing-library tests.
#pragma once

#include "gfx/SKPath.h"

namespace gfx::testing {

// The rectangle (l, t)..(r, b) as a closed path in the given direction.
inline SKPath Rect(float l, float t, float r, float b, SKPathDirection dir = SKPathDirection::Clockwise) {
    SKPath p;
    p.AddRect(SKRect(l, t, r, b), dir);
    return p;
}

} // namespace gfx::testing
