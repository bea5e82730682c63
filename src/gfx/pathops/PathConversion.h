#pragma once

#include "gfx/pathops/OpShape.h"

namespace gfx {
class SKPath;
}

namespace gfx::pathops {

// Between the public path and the engine's shapes.
class PathConversion {
public:
    static OpShape ToShape(const SKPath& path);
    // Closed contours; fill EvenOdd or InverseEvenOdd.
    static SKPath ToPath(const OpShape& shape);
};

} // namespace gfx::pathops
