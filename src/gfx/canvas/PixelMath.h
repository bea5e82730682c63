// Per-pixel colour maths in premultiplied floats: blend modes and colour filters, as the drawing library
// defines them. Used where the backend has no equal (modulate, colour filters, filter images).
#pragma once

#include <cstdint>

#include "gfx/SKBlendMode.h"
#include "gfx/SKColor.h"

namespace gfx {
class SKColorFilter;
}

namespace gfx::canvas {

// Premultiplied colour, channels in 0..1.
struct Color4 {
    float r = 0, g = 0, b = 0, a = 0;
};

// 32-bit native pixels: premultiplied A, R, G, B from the top byte down.
Color4 UnpackPremul(uint32_t pixel);
uint32_t PackPremul(const Color4& c);
Color4 Premul(SKColor color);
SKColor Unpremul(const Color4& c);

Color4 Blend(SKBlendMode mode, const Color4& src, const Color4& dst);
Color4 Filter(const SKColorFilter& filter, const Color4& c);

// Applies the filter to count native pixels in place.
void FilterPixels(const SKColorFilter& filter, uint32_t* pixels, size_t count);

} // namespace gfx::canvas
