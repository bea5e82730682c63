#pragma once

#include <memory>
#include <span>

#include "gfx/SKBlendMode.h"
#include "gfx/SKColor.h"

namespace gfx {

namespace canvas {
struct ColorFilterData;
}

// Changes each colour a paint produces, after its shader and before blending. Immutable, shared freely.
class SKColorFilter {
public:
    using Ptr = std::shared_ptr<SKColorFilter>;

    // Blends color (as the source) onto each colour (as the destination) with mode.
    static Ptr CreateBlendMode(SKColor color, SKBlendMode mode);
    // A 4 × 5 matrix in row order acting on straight colour in 0..1: row i gives channel i (red, green,
    // blue, alpha) as m[i,0]·R + m[i,1]·G + m[i,2]·B + m[i,3]·A + m[i,4]. Null unless there are 20 values.
    static Ptr CreateColorMatrix(std::span<const float> matrix);
    // Luminance to alpha: the colour's luminance (BT.709 weights) becomes its alpha, the colour black.
    static Ptr CreateLumaColor();
    // inner first, then outer; either may be null (the other is returned).
    static Ptr CreateCompose(Ptr outer, Ptr inner);

    // The filtered colour of one straight colour.
    SKColor FilterColor(SKColor color) const;

    const canvas::ColorFilterData& Data() const { return *m_data; }
    explicit SKColorFilter(std::shared_ptr<const canvas::ColorFilterData> data) : m_data(std::move(data)) {}

private:
    std::shared_ptr<const canvas::ColorFilterData> m_data;
};

} // namespace gfx
