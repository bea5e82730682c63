// Stroke outlining (private): turns a path into the outline of its stroke.
#pragma once

#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"

namespace gfx {

class PathStroker {
public:
    struct Params {
        float width = 1;
        SKStrokeCap cap = SKStrokeCap::Butt;
        SKStrokeJoin join = SKStrokeJoin::Miter;
        float miterLimit = 4;
        bool doFill = false; // stroke and fill: the source's own area is added
        float resScale = 1;
    };

    // The outline of src stroked with the parameters, to be filled with the winding rule (inverse when
    // src is). Offset curves are approximated by quads within 0.25 / resScale. Empty for width ≤ 0.
    static SKPath Stroke(const SKPath& src, const Params& params);
};

} // namespace gfx
