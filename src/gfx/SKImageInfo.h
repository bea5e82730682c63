#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/SKColorType.h"
#include "gfx/SKSizeI.h"

namespace gfx {

// The size and pixel format of a raster image. A plain value.
struct SKImageInfo {
    // Decoders refuse images whose declared size exceeds either limit, before allocating anything.
    static constexpr int32_t MaxDecodedSide = 32768;
    static constexpr int64_t MaxDecodedPixels = int64_t(16384) * 16384;

    int32_t width = 0;
    int32_t height = 0;
    SKColorType colorType = SKColorType::Unknown;
    SKAlphaType alphaType = SKAlphaType::Unknown;

    constexpr SKImageInfo() = default;
    constexpr SKImageInfo(int32_t w, int32_t h, SKColorType ct = PlatformColorType(),
                          SKAlphaType at = SKAlphaType::Premul)
        : width(w), height(h), colorType(ct), alphaType(at) {}

    // The colour type that drawing uses without conversion on this machine: Bgra8888.
    static constexpr SKColorType PlatformColorType() { return SKColorType::Bgra8888; }

    constexpr int32_t Width() const { return width; }
    constexpr int32_t Height() const { return height; }
    constexpr SKColorType ColorType() const { return colorType; }
    constexpr SKAlphaType AlphaType() const { return alphaType; }
    constexpr SKSizeI Size() const { return {width, height}; }
    constexpr int BytesPerPixel() const { return SKColorTypeBytesPerPixel(colorType); }
    // Tightly packed row length in bytes.
    constexpr size_t RowBytes() const { return size_t(width > 0 ? width : 0) * size_t(BytesPerPixel()); }
    constexpr size_t BytesSize() const { return RowBytes() * size_t(height > 0 ? height : 0); }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool IsOpaque() const { return alphaType == SKAlphaType::Opaque || colorType == SKColorType::Gray8; }
    // Non-empty, a known colour type and alpha type.
    constexpr bool IsValid() const {
        return !IsEmpty() && colorType != SKColorType::Unknown && alphaType != SKAlphaType::Unknown;
    }

    constexpr SKImageInfo WithSize(int32_t w, int32_t h) const { return {w, h, colorType, alphaType}; }
    constexpr SKImageInfo WithColorType(SKColorType ct) const { return {width, height, ct, alphaType}; }
    constexpr SKImageInfo WithAlphaType(SKAlphaType at) const { return {width, height, colorType, at}; }

    constexpr bool operator==(const SKImageInfo&) const = default;
};

} // namespace gfx
