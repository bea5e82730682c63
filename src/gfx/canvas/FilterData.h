// What colour and image filters are made of; read by the canvas when it filters pixels.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "gfx/SKColorFilter.h"
#include "gfx/SKImageFilter.h"

namespace gfx::canvas {

enum class ColorFilterKind : uint8_t { Blend, Matrix, Luma, Compose };

struct ColorFilterData {
    ColorFilterKind kind = ColorFilterKind::Matrix;
    SKColor color;
    SKBlendMode mode = SKBlendMode::SrcOver;
    std::array<float, 20> matrix{};
    SKColorFilter::Ptr outer, inner;
};

enum class ImageFilterKind : uint8_t { Blur, DropShadow, DropShadowOnly, ColorFilter, Offset, Compose };

struct ImageFilterData {
    ImageFilterKind kind = ImageFilterKind::Blur;
    float sigmaX = 0, sigmaY = 0;
    float dx = 0, dy = 0;
    SKColor color;
    SKShaderTileMode tileMode = SKShaderTileMode::Decal;
    SKColorFilter::Ptr colorFilter;
    SKImageFilter::Ptr input; // null: the drawing itself; Compose: the inner filter
    SKImageFilter::Ptr outer; // Compose only
    std::optional<SKRect> crop;
};

} // namespace gfx::canvas
