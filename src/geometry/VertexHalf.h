// Half-precision storage of corner radii.
#pragma once

#include <cstdint>

namespace Ostrel::Paths {

// IEEE 754 binary16 from a float, rounding to nearest even (above 65504 rounds to infinity).
uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);

} // namespace Ostrel::Paths
