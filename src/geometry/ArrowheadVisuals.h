#pragma once

#include <optional>

#include "gfx/SKPath.h"

namespace Ostrel::Paths {

// The line-end visuals of an open path: the start arrowhead shape, the body trimmed so that its stroke
// stops where the shapes begin, and the end arrowhead shape. Each part is absent when there is none.
struct ArrowheadVisuals {
    std::optional<gfx::SKPath> Start;
    std::optional<gfx::SKPath> Body;
    std::optional<gfx::SKPath> End;
};

} // namespace Ostrel::Paths
