#pragma once

#include "gfx/pathops/OpShape.h"

namespace gfx::pathops {

// Evaluation, splitting and flattening of line, quadratic, conic and cubic segments.
class CurveMath {
public:
    static OpPoint Eval(const OpSegment& seg, double t);

    // The part of seg between t0 and t1; reversed when t0 > t1.
    static OpSegment Sub(const OpSegment& seg, double t0, double t1);

    // Pieces needed so that a uniform-parameter polyline stays within tol of the curve.
    static int FlattenCount(const OpSegment& seg, double tol);

    // The parameter near guess whose point lies closest to p (a few Newton steps, clamped to [lo, hi]).
    static double Project(const OpSegment& seg, OpPoint p, double guess, double lo, double hi);

    // Where a (near s) meets b (near t), by Newton steps kept inside the given windows.
    // Returns false when the steps do not settle on a common point.
    static bool Intersect(const OpSegment& a, const OpSegment& b, double& s, double& t, double window);
};

} // namespace gfx::pathops
