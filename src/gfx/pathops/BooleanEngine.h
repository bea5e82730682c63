#pragma once

#include "gfx/pathops/OpShape.h"

namespace gfx::pathops {

// Boolean combination of two shapes, each read with its own fill rule.
//
// Curves are flattened with their source segment and parameter remembered, snapped to an
// integer grid, cut into a planar arrangement with exact integer predicates (shared and
// overlapping edges become one edge carrying both operands' windings), classified by a
// slab sweep, walked into contours and rebuilt: every run of edges that comes from one
// source segment becomes the matching piece of that segment again.
//
// The result has non-overlapping contours, each oriented so that the inside lies on the same
// side: it fills the same under the even-odd and the non-zero rule.
class BooleanEngine {
public:
    // b null simplifies a alone. Returns false (and leaves out empty) on non-finite input.
    static bool Run(const OpShape& a, const OpShape* b, OpKind op, OpShape& out);
};

} // namespace gfx::pathops
