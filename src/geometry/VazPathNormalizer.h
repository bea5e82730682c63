#pragma once

#include "gfx/SKRect.h"

namespace Ostrel::Paths {

class VazPath;

// Rewrites freely edited outlines so that their vertices span the unit square again; the caller then
// places and sizes the layer to the bounds.
class VazPathNormalizer {
public:
    // Tight bounds of the outline (curve extremes, not handles) in layer coordinates; (0, 0, 0.001, 0.001)
    // for an empty path.
    static gfx::SKRect GetTightBoundsForNormalize(const VazPath& path);
    // Maps the vertices so that the bounds become the unit square and scales the transform by the bounds'
    // size (a degenerate side counts as 1). A single vertex is only moved to the origin.
    static void Normalize(VazPath& path, const gfx::SKRect& bounds);
};

} // namespace Ostrel::Paths
