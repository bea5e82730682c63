#pragma once

#include <string>
#include <string_view>

namespace Ostrel::UI {

// The radii of a rectangle's four corners.
struct CornerRadius {
    double TopLeft = 0;
    double TopRight = 0;
    double BottomRight = 0;
    double BottomLeft = 0;

    constexpr CornerRadius() = default;
    constexpr explicit CornerRadius(double uniform)
        : TopLeft(uniform), TopRight(uniform), BottomRight(uniform), BottomLeft(uniform) {}
    // The top corners, then the bottom ones.
    constexpr CornerRadius(double top, double bottom)
        : TopLeft(top), TopRight(top), BottomRight(bottom), BottomLeft(bottom) {}
    constexpr CornerRadius(double topLeft, double topRight, double bottomRight, double bottomLeft)
        : TopLeft(topLeft), TopRight(topRight), BottomRight(bottomRight), BottomLeft(bottomLeft) {}

    constexpr bool IsUniform() const {
        return TopLeft == TopRight && TopRight == BottomRight && BottomRight == BottomLeft;
    }
    constexpr bool IsEmpty() const { return TopLeft == 0 && TopRight == 0 && BottomRight == 0 && BottomLeft == 0; }
    constexpr bool operator==(const CornerRadius&) const = default;

    // One number, two (top, bottom) or four (top-left, top-right, bottom-right, bottom-left).
    static CornerRadius Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
