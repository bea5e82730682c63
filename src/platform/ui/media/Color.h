#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::UI {

// A 32-bit colour, straight (not premultiplied) alpha.
struct Color {
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    constexpr Color() = default;
    constexpr Color(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) : A(a), R(r), G(g), B(b) {}
    static constexpr Color FromArgb(std::uint32_t argb) {
        return {std::uint8_t(argb >> 24), std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb)};
    }
    static constexpr Color FromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {255, r, g, b}; }
    constexpr std::uint32_t ToUInt32() const {
        return std::uint32_t(A) << 24 | std::uint32_t(R) << 16 | std::uint32_t(G) << 8 | std::uint32_t(B);
    }
    constexpr Color WithAlpha(std::uint8_t a) const { return {a, R, G, B}; }
    constexpr bool operator==(const Color&) const = default;

    // "#AARRGGBB", "#RRGGBB", "#ARGB", "#RGB" (hexadecimal, any letter case) or a known colour name
    // ("Red", "transparent"; letter case ignored). FormatException otherwise.
    static Color Parse(std::string_view text);
    static std::optional<Color> TryParse(std::string_view text);
    // "#AARRGGBB" in upper case.
    std::string ToString() const;
};

} // namespace Ostrel::UI
