#pragma once

#include <cstdint>

namespace gfx {

enum class SKFontStyleSlant : uint8_t { Upright, Italic, Oblique };

// Common weights (CSS / OpenType usWeightClass values).
enum class SKFontStyleWeight : int32_t {
    Invisible = 0,
    Thin = 100,
    ExtraLight = 200,
    Light = 300,
    Normal = 400,
    Medium = 500,
    SemiBold = 600,
    Bold = 700,
    ExtraBold = 800,
    Black = 900,
    ExtraBlack = 1000,
};

// Widths as in OpenType usWidthClass.
enum class SKFontStyleWidth : int32_t {
    UltraCondensed = 1,
    ExtraCondensed = 2,
    Condensed = 3,
    SemiCondensed = 4,
    Normal = 5,
    SemiExpanded = 6,
    Expanded = 7,
    ExtraExpanded = 8,
    UltraExpanded = 9,
};

// Weight, width and slant of a typeface. A plain value.
struct SKFontStyle {
    int32_t weight = 400;
    int32_t width = 5;
    SKFontStyleSlant slant = SKFontStyleSlant::Upright;

    constexpr SKFontStyle() = default;
    constexpr SKFontStyle(int32_t w, int32_t wd, SKFontStyleSlant s) : weight(w), width(wd), slant(s) {}
    constexpr SKFontStyle(SKFontStyleWeight w, SKFontStyleWidth wd, SKFontStyleSlant s)
        : weight(int32_t(w)), width(int32_t(wd)), slant(s) {}

    static constexpr SKFontStyle Normal() { return {}; }
    static constexpr SKFontStyle Bold() { return {700, 5, SKFontStyleSlant::Upright}; }
    static constexpr SKFontStyle Italic() { return {400, 5, SKFontStyleSlant::Italic}; }
    static constexpr SKFontStyle BoldItalic() { return {700, 5, SKFontStyleSlant::Italic}; }

    constexpr int32_t Weight() const { return weight; }
    constexpr int32_t Width() const { return width; }
    constexpr SKFontStyleSlant Slant() const { return slant; }

    constexpr bool operator==(const SKFontStyle&) const = default;
};

} // namespace gfx
