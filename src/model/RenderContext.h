#pragma once

#include "gfx/SKMatrix.h"
#include "gfx/SKPoint.h"

namespace Ostrel::Vaz {

// One rendering of the document as a drawn object sees it: the canvas scale and view placement.
struct RenderContext {
    // Canvas scale (the zoom).
    float Zoom = 1;
    // The view offset and matrix that map document space onto the canvas.
    gfx::SKPoint ViewOffset;
    gfx::SKMatrix ViewMatrix;
    // Zoom times the display scale, and the display scale itself.
    float ViewScale = 1;
    float DisplayScale = 1;
};

} // namespace Ostrel::Vaz
