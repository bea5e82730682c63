#pragma once

#include "gfx/pathops/OpShape.h"

#include <cstdint>
#include <vector>

namespace gfx::pathops {

// Rows of pixel spans, top to bottom; each row covers [top, bottom) and holds half-open
// [x0, x1) pairs, sorted and disjoint. Neighbouring rows with the same spans are merged.
struct SpanRow {
    int32_t top = 0, bottom = 0;
    std::vector<int32_t> xs;
};

// Non-antialiased scan conversion: a pixel belongs to the shape when its centre does, under the
// shape's fill rule. The shape is first mapped by (x * scale + dx, y * scale + dy).
class ScanConverter {
public:
    static std::vector<SpanRow> Convert(const OpShape& shape, int32_t clipLeft, int32_t clipTop, int32_t clipRight,
                                        int32_t clipBottom, double scale = 1, double dx = 0, double dy = 0);
};

} // namespace gfx::pathops
