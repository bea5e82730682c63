// Writing runs of coverage into native 32-bit premultiplied pixels (A, R, G, B from the top byte down),
// with the same rounding as the compositing library: source through coverage, over the destination.
#pragma once

#include <cstdint>

namespace gfx::canvas {

// One premultiplied colour at coverage (1 to 255) over count pixels of dst.
void BlendColorOver(uint32_t* dst, int count, uint32_t color, uint8_t coverage);
// Premultiplied source pixels at coverage over count pixels of dst.
void BlendPixelsOver(uint32_t* dst, const uint32_t* src, int count, uint8_t coverage);

} // namespace gfx::canvas
