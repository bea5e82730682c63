#pragma once

#include <cstdint>

namespace gfx {

// How a source colour combines with the destination. Numbered as the drawing library numbers them (files
// and settings store these numbers). Porter-Duff modes first, then the separable modes, then the
// non-separable ones (hue, saturation, colour, luminosity). Plus is the clamped sum ("plus-lighter").
enum class SKBlendMode : int32_t {
    Clear = 0,
    Src = 1,
    Dst = 2,
    SrcOver = 3,
    DstOver = 4,
    SrcIn = 5,
    DstIn = 6,
    SrcOut = 7,
    DstOut = 8,
    SrcATop = 9,
    DstATop = 10,
    Xor = 11,
    Plus = 12,
    Modulate = 13,
    Screen = 14,
    Overlay = 15,
    Darken = 16,
    Lighten = 17,
    ColorDodge = 18,
    ColorBurn = 19,
    HardLight = 20,
    SoftLight = 21,
    Difference = 22,
    Exclusion = 23,
    Multiply = 24,
    Hue = 25,
    Saturation = 26,
    Color = 27,
    Luminosity = 28,
};

constexpr int SKBlendModeCount = 29;

// The mode's name as the drawing library spells it ("SrcOver", "ColorDodge", ...); "Unknown" otherwise.
const char* SKBlendModeName(SKBlendMode mode);

} // namespace gfx
