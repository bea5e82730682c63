#include "gfx/SKColorFilter.h"

#include <algorithm>
#include <cmath>

#include "gfx/canvas/FilterData.h"
#include "gfx/canvas/PixelMath.h"

namespace gfx {

using canvas::ColorFilterData;
using canvas::ColorFilterKind;

namespace {
SKColorFilter::Ptr Make(ColorFilterData data) {
    return std::make_shared<SKColorFilter>(std::make_shared<const ColorFilterData>(std::move(data)));
}
} // namespace

SKColorFilter::Ptr SKColorFilter::CreateBlendMode(SKColor color, SKBlendMode mode) {
    ColorFilterData data;
    data.kind = ColorFilterKind::Blend;
    data.color = color;
    data.mode = mode;
    return Make(std::move(data));
}

SKColorFilter::Ptr SKColorFilter::CreateColorMatrix(std::span<const float> matrix) {
    if (matrix.size() != 20 || !std::all_of(matrix.begin(), matrix.end(), [](float v) { return std::isfinite(v); }))
        return nullptr;
    ColorFilterData data;
    data.kind = ColorFilterKind::Matrix;
    std::copy(matrix.begin(), matrix.end(), data.matrix.begin());
    return Make(std::move(data));
}

SKColorFilter::Ptr SKColorFilter::CreateLumaColor() {
    ColorFilterData data;
    data.kind = ColorFilterKind::Luma;
    return Make(std::move(data));
}

SKColorFilter::Ptr SKColorFilter::CreateCompose(Ptr outer, Ptr inner) {
    if (!outer) return inner;
    if (!inner) return outer;
    ColorFilterData data;
    data.kind = ColorFilterKind::Compose;
    data.outer = std::move(outer);
    data.inner = std::move(inner);
    return Make(std::move(data));
}

SKColor SKColorFilter::FilterColor(SKColor color) const {
    return canvas::Unpremul(canvas::Filter(*this, canvas::Premul(color)));
}

} // namespace gfx
