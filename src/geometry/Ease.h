#pragma once

namespace Ostrel::Maths {

// Easing curves for short on-canvas animations, in single precision: start s, end e, progress t in [0, 1].
struct Ease {
    static float InQuad(float s, float e, float t);
    static float OutCubic(float s, float e, float t);
    static float OutBounce(float s, float e, float t);
};

} // namespace Ostrel::Maths
