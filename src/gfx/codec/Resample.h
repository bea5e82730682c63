// Scaling pixels to another size.
#pragma once

#include "gfx/SKFilterQuality.h"
#include "gfx/SKPixmap.h"

namespace gfx::codec {

// Scales src into dst (sizes and colour types may differ). Filters premultiplied colour with separable
// kernels: nearest, bilinear, bilinear widened to the shrink factor (area average), or Mitchell cubic
// widened likewise. False when memory runs out.
bool Scale(const SKPixmap& src, const SKPixmap& dst, SKFilterQuality quality);

} // namespace gfx::codec
