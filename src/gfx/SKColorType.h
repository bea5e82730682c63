#pragma once

#include <cstdint>

namespace gfx {

// How the bytes of one pixel are laid out. Numbered as the drawing library numbers them.
// Rgba8888: bytes R, G, B, A. Bgra8888: bytes B, G, R, A (the native 32-bit form of the drawing backend on
// little-endian machines). Gray8: one luminance byte, opaque. Alpha8: one coverage byte, no colour.
enum class SKColorType : int32_t {
    Unknown = 0,
    Alpha8 = 1,
    Rgba8888 = 4,
    Bgra8888 = 6,
    Gray8 = 9,
};

// How the colour channels relate to alpha. Premul: colour already multiplied by alpha (what drawing and
// blending use). Unpremul: straight colour (what files store). Opaque: every alpha is 255.
enum class SKAlphaType : int32_t {
    Unknown = 0,
    Opaque = 1,
    Premul = 2,
    Unpremul = 3,
};

// Bytes per pixel of a colour type: 4, 1, or 0 for Unknown.
constexpr int SKColorTypeBytesPerPixel(SKColorType type) {
    switch (type) {
        case SKColorType::Rgba8888:
        case SKColorType::Bgra8888: return 4;
        case SKColorType::Alpha8:
        case SKColorType::Gray8: return 1;
        default: return 0;
    }
}

} // namespace gfx
