#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/SKColor.h"

namespace Ostrel::Maths {

struct HsvColor {
    double Hue = 0;        // degrees, [0, 360)
    double Saturation = 0; // [0, 1]
    double Value = 0;      // [0, 1]
};

struct HslColor {
    double Hue = 0; // degrees
    double Saturation = 0;
    double Lightness = 0;
};

struct RgbBytes {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool operator==(const RgbBytes&) const = default;
};

// Text forms of colours and conversions between RGB, HSV and HSL.
class SKColorExtensions {
public:
    // Optional "#", then RRGGBB in upper-case hexadecimal; with includeAlpha and a non-opaque colour the
    // alpha pair too, first or last.
    static std::string ToHexString(gfx::SKColor c, bool includeAlpha, bool withHash, bool alphaFirst);
    // AARRGGBB when not opaque, else RRGGBB; upper case, no "#".
    static std::string ToHexVal(gfx::SKColor c);
    // Parses 1 (grey digit), 2 (grey pair), 3 (RGB), 4 (RGBA), 6 (RRGGBB) or 8 (RRGGBBAA) hexadecimal digits,
    // after trimming blanks and one leading "#". False and colour 0 for anything else.
    static bool FromHexString(std::string_view text, gfx::SKColor& color);
    // "#rrggbb" when opaque, else "rgba(r,g,b,alpha)" with alpha to two decimals.
    static std::string ToCssString(gfx::SKColor c);
    // "r, g, b, alpha" with alpha to two decimals.
    static std::string ToRgbaString(gfx::SKColor c);
    // "h, s%, l%": hue as an integer, the percentages to one decimal, in the current locale.
    static std::string ToHslString(gfx::SKColor c);
    static std::string ToHsvString(gfx::SKColor c);
    // The text without leading "#"; without keepAlpha an 8-character rest also loses its first pair.
    static std::string FormatColorString(std::string_view text, bool keepAlpha);

    static HsvColor ConvertRgbToHsv(uint8_t r, uint8_t g, uint8_t b);
    // Saturation and value are clamped to [0, 1].
    static RgbBytes ConvertHsvToRgb(double hue, double saturation, double value);
    static HslColor ConvertRgbToHsl(uint8_t r, uint8_t g, uint8_t b);
    // Saturation and lightness are clamped to [0, 1]; a hue that still drives a channel out of 0..255
    // (a negative hue) throws ArgumentOutOfRangeException.
    static RgbBytes ConvertHslToRgb(double hue, double saturation, double lightness);
};

} // namespace Ostrel::Maths
