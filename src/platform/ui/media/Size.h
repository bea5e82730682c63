#pragma once

#include "platform/ui/media/Thickness.h"

#include <limits>
#include <string>
#include <string_view>

namespace Ostrel::UI {

// A size in device-independent units; a component may be infinite (an unconstrained measure).
struct Size {
    double Width = 0;
    double Height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height) : Width(width), Height(height) {}

    static constexpr Size Infinity() {
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }

    // Smaller by the thickness, never below zero.
    Size Deflate(const Thickness& t) const;
    // Larger by the thickness.
    Size Inflate(const Thickness& t) const;
    // The smaller of each component.
    Size Constrain(Size constraint) const;
    constexpr Size operator*(double s) const { return {Width * s, Height * s}; }
    constexpr bool operator==(const Size&) const = default;

    static Size Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
