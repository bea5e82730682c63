#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {

// A 32-bit colour: alpha, red, green and blue from the top byte down (unpremultiplied).
struct SKColor {
    uint32_t value = 0;

    constexpr SKColor() = default;
    constexpr explicit SKColor(uint32_t argb) : value(argb) {}
    constexpr SKColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : value((uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue)) {}

    static constexpr SKColor Empty() { return {}; }

    constexpr uint8_t Alpha() const { return uint8_t(value >> 24); }
    constexpr uint8_t Red() const { return uint8_t(value >> 16); }
    constexpr uint8_t Green() const { return uint8_t(value >> 8); }
    constexpr uint8_t Blue() const { return uint8_t(value); }

    constexpr SKColor WithAlpha(uint8_t a) const { return SKColor((value & 0x00FFFFFFu) | (uint32_t(a) << 24)); }
    constexpr SKColor WithRed(uint8_t r) const { return SKColor((value & 0xFF00FFFFu) | (uint32_t(r) << 16)); }
    constexpr SKColor WithGreen(uint8_t g) const { return SKColor((value & 0xFFFF00FFu) | (uint32_t(g) << 8)); }
    constexpr SKColor WithBlue(uint8_t b) const { return SKColor((value & 0xFFFFFF00u) | uint32_t(b)); }

    constexpr explicit operator uint32_t() const { return value; }

    // "#aarrggbb", lower-case hexadecimal.
    std::string ToString() const;

    // Parses hexadecimal colour text: surrounding blanks and leading '#' characters are ignored; 3 (RGB),
    // 4 (ARGB), 6 (RRGGBB) or 8 (AARRGGBB) digits; a missing alpha means opaque.
    // Parse throws std::invalid_argument on anything else; TryParse returns nothing instead.
    static SKColor Parse(std::string_view text);
    static std::optional<SKColor> TryParse(std::string_view text);

    constexpr bool operator==(const SKColor&) const = default;
};

} // namespace gfx
