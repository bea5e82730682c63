#pragma once

#include <vector>

#include "geometry/Arrowhead.h"
#include "gfx/Forward.h"

namespace Ostrel::Paths {

// What a vector path reads of its layer's style to build its line-end visuals. The style model implements
// it; the path only refers to it.
class IPathStyle {
public:
    virtual ~IPathStyle() = default;

    virtual Arrowhead StartArrowhead() const = 0;
    virtual Arrowhead EndArrowhead() const = 0;
    virtual gfx::SKStrokeCap StrokeCap() const = 0;
    // Thickness.Single of every visible border, in order (1 for a border of per-side thickness).
    virtual std::vector<float> VisibleBorderThicknesses() const = 0;
};

} // namespace Ostrel::Paths
