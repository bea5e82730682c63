// Writing runs of coverage into native 32-bit premultiplied pixels (A, R, G, B from the top byte down),
// with the same rounding as the compositing library: source through coverage, over the destination.
// A call blends a whole row's runs; each is built for the processor it runs on (wider vectors where the
// processor has them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx::canvas {

// Pixels x .. x + count - 1 of a row at one coverage (1 to 255).
struct CoverageRun {
    int x;
    int count;
    uint8_t coverage;
};

// One premultiplied colour through each run over row, whose first pixel is at x = rowLeft.
void BlendColorOver(uint32_t* row, int rowLeft, const CoverageRun* runs, size_t count, uint32_t color);
// Premultiplied source pixels (src's first at x = srcLeft) through each run over row.
void BlendPixelsOver(uint32_t* row, int rowLeft, const uint32_t* src, int srcLeft, const CoverageRun* runs,
                     size_t count);

} // namespace gfx::canvas
