#pragma once

#include "platform/ui/core/Type.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

// How a grid row or column takes its size: as its content wants, a fixed number of units, or a weighted
// share of the room the other rows or columns leave.
enum class GridUnitType : std::uint8_t { Auto, Pixel, Star };
OSTREL_UI_ENUM(GridUnitType, Auto, Pixel, Star)

struct GridLength {
    double Value = 1;
    UI::GridUnitType GridUnitType = UI::GridUnitType::Star;

    constexpr GridLength() = default;
    constexpr explicit GridLength(double value, UI::GridUnitType type = UI::GridUnitType::Pixel)
        : Value(value), GridUnitType(type) {}

    static constexpr GridLength Auto() { return GridLength(1, UI::GridUnitType::Auto); }
    static constexpr GridLength Star(double weight = 1) { return GridLength(weight, UI::GridUnitType::Star); }

    constexpr bool IsAuto() const { return GridUnitType == UI::GridUnitType::Auto; }
    constexpr bool IsAbsolute() const { return GridUnitType == UI::GridUnitType::Pixel; }
    constexpr bool IsStar() const { return GridUnitType == UI::GridUnitType::Star; }
    constexpr bool operator==(const GridLength&) const = default;

    // "Auto", "*", "2.5*" or a number of units (letter case ignored for "Auto"). FormatException otherwise,
    // and for a negative or non-finite number.
    static GridLength Parse(std::string_view text);
    // Lengths separated by commas and/or blanks: "Auto,*,32".
    static std::vector<GridLength> ParseLengths(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
