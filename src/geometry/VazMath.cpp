#include "geometry/VazMath.h"

namespace Ostrel::Maths {

float VazMath::DegToRad(float degrees) {
    constexpr float pi = 3.1415927f;
    if (std::fabs(degrees - 180) < 0.0001f) return pi;
    if (std::fabs(degrees + 180) < 0.0001f) return -pi;
    return degrees * pi / 180;
}

int32_t VazMath::NormalizeValueToSketchSlider(float value, float min, float mid, float max) {
    if (value <= min) return -100;
    if (value >= max) return 100;
    if (value > mid) return static_cast<int32_t>(std::nearbyint((value - mid) / (max - mid) * 100));
    if (value < mid) return static_cast<int32_t>(std::nearbyint((mid - value) / (mid - min) * -100));
    return 0;
}

float VazMath::NormalizeValueFromSketchSlider(float slider, float min, float mid, float max) {
    if (slider <= -100) return min;
    if (slider >= 100) return max;
    if (slider > 0) return (max - mid) / 100 * slider + mid;
    if (slider < 0) return mid - (mid - min) / -100 * slider;
    return mid;
}

} // namespace Ostrel::Maths
