// Row conversions between colour types and alpha forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/SKColorType.h"

namespace gfx::codec {

// (c * a + 127) / 255, exactly rounded.
inline uint8_t MulDiv255(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return uint8_t((t + (t >> 8)) >> 8);
}

// Whether pixels of this alpha form hold premultiplied colour (Opaque counts: alpha 255 changes nothing).
constexpr bool IsPremulForm(SKAlphaType at) { return at != SKAlphaType::Unpremul; }

// Straight colour from a premultiplied channel, rounded, at most 255.
uint8_t Unpremultiply(unsigned c, unsigned a);

// Converts width pixels. Any supported colour type to any other; alpha forms as given (Opaque reads like
// Premul; writing Opaque keeps the premultiplied colour with alpha 255, i.e. the image over black).
void ConvertRow(const uint8_t* src, SKColorType srcType, SKAlphaType srcAlpha, uint8_t* dst, SKColorType dstType,
                SKAlphaType dstAlpha, int width);

// True when every pixel of the row has alpha 255.
bool RowIsOpaque(const uint8_t* src, SKColorType type, int width);

} // namespace gfx::codec
