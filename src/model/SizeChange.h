#pragma once

#include "gfx/SKSize.h"
#include "model/ResizeReasons.h"

namespace Ostrel::Vaz {

// What the size hook of a geometry object is told: the old size (never 0 where a listener could divide
// by it, see GeometryObject::Resize), the new size and why it changed.
struct SizeChange {
    gfx::SKSize OldSize;
    gfx::SKSize NewSize;
    ResizeReasons Reason = ResizeReasons::Default;
};

} // namespace Ostrel::Vaz
