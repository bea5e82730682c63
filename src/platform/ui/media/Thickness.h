#pragma once

#include <string>
#include <string_view>

namespace Ostrel::UI {

// Left, top, right and bottom insets (margins, paddings, border widths).
struct Thickness {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    constexpr Thickness() = default;
    constexpr explicit Thickness(double uniform) : Left(uniform), Top(uniform), Right(uniform), Bottom(uniform) {}
    constexpr Thickness(double horizontal, double vertical)
        : Left(horizontal), Top(vertical), Right(horizontal), Bottom(vertical) {}
    constexpr Thickness(double left, double top, double right, double bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}

    constexpr bool IsUniform() const { return Left == Top && Top == Right && Right == Bottom; }
    constexpr bool IsEmpty() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    constexpr Thickness operator+(const Thickness& o) const {
        return {Left + o.Left, Top + o.Top, Right + o.Right, Bottom + o.Bottom};
    }
    constexpr Thickness operator*(double s) const { return {Left * s, Top * s, Right * s, Bottom * s}; }
    constexpr bool operator==(const Thickness&) const = default;

    // One number for all sides, two for horizontal and vertical, or four: left, top, right, bottom
    // (separated by commas and/or blanks). FormatException otherwise.
    static Thickness Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
