// The style model's enumerations, each stored in 8 bits.
#pragma once

#include <cstdint>
#include <string>

namespace Ostrel {

enum class FillType : std::uint8_t { Color = 0, Gradient = 1, Pattern = 4 };

enum class GradientType : std::uint8_t { Linear = 0, Radial = 1, Angular = 2 };

enum class PatternFillType : std::uint8_t { Tile = 0, Fill = 1, Stretch = 2, Fit = 3, Crop = 4 };

enum class BlendingMode : std::uint8_t {
    Normal = 0,
    Darken = 1,
    Multiply = 2,
    ColorBurn = 3,
    Lighten = 4,
    Screen = 5,
    ColorDodge = 6,
    Overlay = 7,
    SoftLight = 8,
    HardLight = 9,
    Difference = 10,
    Exclusion = 11,
    Hue = 12,
    Saturation = 13,
    Color = 14,
    Luminosity = 15,
    PlusDarker = 16,
    PlusLighter = 17,
};

enum class BorderPosition : std::uint8_t { Center = 0, Inside = 1, Outside = 2 };

enum class BlurType : std::uint8_t { Gaussian = 0, Motion = 1, Zoom = 2, Background = 3 };

// Member names; the decimal value for a value that names no member.
std::string ToString(GradientType type);
std::string ToString(PatternFillType type);

} // namespace Ostrel
