#pragma once

#include <span>
#include <string>

#include "gfx/SKColor.h"
#include "style/LabColor.h"

namespace Ostrel {

// Colour functions of the style model: Lab conversion, naming, fading, interpolation and averaging.
// All pure and thread-safe.
class SkColorExtensions {
public:
    SkColorExtensions() = delete;

    // sRGB to XYZ (0 to 100) in single precision; alpha ignored.
    static XyzColor ToXyz(gfx::SKColor color);
    // XYZ to Lab against the white (111.144, 100, 35.2), with 16/11 in the linear segment of the Y function
    // (black lands at L 152.73, not 0). The colour-name keys are made in this space.
    static LabColor XyzToLab(float x, float y, float z);
    static LabColor ToLab(gfx::SKColor color) {
        XyzColor xyz = ToXyz(color);
        return XyzToLab(xyz.X, xyz.Y, xyz.Z);
    }
    // Each component to two decimals, ties to even; magnitudes of 1e8 or more stay as they are.
    static LabColor RoundLab(LabColor lab);

    // The nearest colour name (exact key first, else the nearest key, the first in table order on a tie).
    // With withOpacity and a colour that is not opaque, " NN%" follows. Never empty.
    static std::string ToColorName(gfx::SKColor color, bool withOpacity);

    // Root mean square of each channel (alpha too), truncated; 0x00000000 for no colours.
    static gfx::SKColor GetAverageColor(std::span<const gfx::SKColor> colors);
    // Alpha times factor, ties to even, clamped to 0..255; unchanged when factor is within 0.0001 of 1.
    static gfx::SKColor MultiplyAlpha(gfx::SKColor color, float factor);
    // Each channel from + (to - from)·t in floats, truncated toward zero.
    static gfx::SKColor Lerp(gfx::SKColor from, gfx::SKColor to, float t);
};

} // namespace Ostrel
