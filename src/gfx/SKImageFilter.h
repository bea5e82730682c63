#pragma once

#include <memory>

#include "gfx/SKColor.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKRect.h"
#include "gfx/SKShader.h"

namespace gfx {

namespace canvas {
struct ImageFilterData;
}

// Works on the pixels of a drawing as a whole (blur, shadows): a paint with an image filter draws into an
// offscreen layer first, filters it and then composites it. Lengths (sigmas, offsets, crop rectangles) are
// in the local coordinates of the drawing and scale with the canvas matrix. A null input means the
// drawing itself. Immutable, shared freely.
class SKImageFilter {
public:
    using Ptr = std::shared_ptr<SKImageFilter>;

    // Gaussian blur with standard deviations sigmaX and sigmaY; tileMode says what lies beyond the input's
    // edges (Decal: transparent; Clamp: the edge pixels). Null for a negative or non-finite sigma.
    static Ptr CreateBlur(float sigmaX, float sigmaY, SKShaderTileMode tileMode, Ptr input = nullptr,
                          const SKRect* cropRect = nullptr);
    static Ptr CreateBlur(float sigmaX, float sigmaY, Ptr input = nullptr, const SKRect* cropRect = nullptr);
    // The input over its shadow: the input's alpha, blurred, in color, moved by (dx, dy).
    static Ptr CreateDropShadow(float dx, float dy, float sigmaX, float sigmaY, SKColor color, Ptr input = nullptr,
                                const SKRect* cropRect = nullptr);
    // The shadow alone.
    static Ptr CreateDropShadowOnly(float dx, float dy, float sigmaX, float sigmaY, SKColor color, Ptr input = nullptr,
                                    const SKRect* cropRect = nullptr);
    // Null without a colour filter.
    static Ptr CreateColorFilter(SKColorFilter::Ptr filter, Ptr input = nullptr, const SKRect* cropRect = nullptr);
    static Ptr CreateOffset(float dx, float dy, Ptr input = nullptr, const SKRect* cropRect = nullptr);
    // inner first, then outer; either may be null (the other is returned).
    static Ptr CreateCompose(Ptr outer, Ptr inner);

    const canvas::ImageFilterData& Data() const { return *m_data; }
    explicit SKImageFilter(std::shared_ptr<const canvas::ImageFilterData> data) : m_data(std::move(data)) {}

private:
    std::shared_ptr<const canvas::ImageFilterData> m_data;
};

} // namespace gfx
