#include "geometry/Ease.h"

namespace Ostrel::Maths {

float Ease::InQuad(float s, float e, float t) { return (e - s) * t * t + s; }

float Ease::OutCubic(float s, float e, float t) {
    float u = t - 1;
    return (e - s) * (u * u * u + 1) + s;
}

float Ease::OutBounce(float s, float e, float t) {
    const float k = 7.5625f;
    float c = e - s;
    if (t < 0.36363637f) return c * k * t * t + s;
    if (t < 0.72727275f) {
        t -= 0.54545456f;
        return c * (k * t * t + 0.75f) + s;
    }
    if (t < 0.90909094f) {
        t -= 0.8181818f;
        return c * (k * t * t + 0.9375f) + s;
    }
    t -= 0.95454544f;
    return c * (k * t * t + 0.984375f) + s;
}

} // namespace Ostrel::Maths
