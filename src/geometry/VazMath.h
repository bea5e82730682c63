#pragma once

#include <cmath>
#include <cstdint>

namespace Ostrel::Maths {

// Small numeric helpers: minimum and maximum of several doubles, degrees to radians with exact half turns,
// and the mapping between a value range and the slider scale −100..100 of the colour adjustments.
class VazMath {
public:
    // The smallest (largest) of two or more values; a NaN anywhere gives NaN.
    template <typename... More>
    static double MinDouble(double a, double b, More... more) {
        double result = Min2(a, b);
        ((result = Min2(result, static_cast<double>(more))), ...);
        return result;
    }
    template <typename... More>
    static double MaxDouble(double a, double b, More... more) {
        double result = Max2(a, b);
        ((result = Max2(result, static_cast<double>(more))), ...);
        return result;
    }

    // Degrees to radians; ±180 (within 0.0001) give exactly ±3.1415927.
    static float DegToRad(float degrees);

    // v on the range (min, mid, max) as a slider value −100..100 (rounded, ties to even).
    static int32_t NormalizeValueToSketchSlider(float value, float min, float mid, float max);
    // A slider value −100..100 back onto the range (min, mid, max).
    static float NormalizeValueFromSketchSlider(float slider, float min, float mid, float max);

private:
    static double Min2(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b); }
    static double Max2(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }
};

} // namespace Ostrel::Maths
