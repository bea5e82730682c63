#pragma once

namespace Ostrel {

// A colour in the style model's Lab space (see SkColorExtensions::XyzToLab).
struct LabColor {
    float L = 0;
    float A = 0;
    float B = 0;

    bool operator==(const LabColor&) const = default;
};

// An XYZ triple on a 0 to 100 scale.
struct XyzColor {
    float X = 0;
    float Y = 0;
    float Z = 0;
};

} // namespace Ostrel
