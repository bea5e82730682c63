#pragma once

#include "platform/ui/media/Rect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrel::UI {

enum class RelativeUnit : std::uint8_t { Relative, Absolute };

// A point either in absolute units or as fractions of a rectangle's size ("50%,50%" is the centre).
struct RelativePoint {
    Point Value;
    RelativeUnit Unit = RelativeUnit::Absolute;

    constexpr RelativePoint() = default;
    constexpr RelativePoint(double x, double y, RelativeUnit unit) : Value(x, y), Unit(unit) {}
    static constexpr RelativePoint Center() { return {0.5, 0.5, RelativeUnit::Relative}; }
    static constexpr RelativePoint TopLeft() { return {0, 0, RelativeUnit::Relative}; }
    static constexpr RelativePoint BottomRight() { return {1, 1, RelativeUnit::Relative}; }

    Point ToPixels(const Rect& bounds) const;
    Point ToPixels(Size size) const { return ToPixels(Rect(size)); }
    constexpr bool operator==(const RelativePoint&) const = default;

    // "x,y" in units, or "x%,y%" relative (both or neither with %).
    static RelativePoint Parse(std::string_view text);
    std::string ToString() const;
};

// A rectangle either in absolute units or as fractions of another rectangle.
struct RelativeRect {
    Rect Value;
    RelativeUnit Unit = RelativeUnit::Relative;

    constexpr RelativeRect() : Value(0, 0, 1, 1) {}
    constexpr RelativeRect(double x, double y, double width, double height, RelativeUnit unit)
        : Value(x, y, width, height), Unit(unit) {}
    static constexpr RelativeRect Fill() { return {}; }

    Rect ToPixels(const Rect& bounds) const;
    Rect ToPixels(Size size) const { return ToPixels(Rect(size)); }
    constexpr bool operator==(const RelativeRect&) const = default;

    // "x,y,w,h" in units or "x%,y%,w%,h%" relative.
    static RelativeRect Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
