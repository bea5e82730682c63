#include "geometry/SkiaSizeExtensions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ostrel::Maths {

gfx::SKSize SkiaSizeExtensions::Deflate(const gfx::SKSize& s, const Thickness& t) {
    return {std::max(0.0f, s.width - t.Left() - t.Right()), std::max(0.0f, s.height - t.Top() - t.Bottom())};
}

gfx::SKSize SkiaSizeExtensions::Inflate(const gfx::SKSize& s, const Thickness& t) {
    return {s.width + t.Left() + t.Right(), s.height + t.Top() + t.Bottom()};
}

gfx::SKSize SkiaSizeExtensions::FitInParentSize(const gfx::SKSize& s, const gfx::SKSize& parent, bool enlarge) {
    if (enlarge || s.width >= parent.width || s.height >= parent.height) return UniformToFit(s, parent);
    return s;
}

gfx::SKSize SkiaSizeExtensions::UniformToFit(const gfx::SKSize& s, const gfx::SKSize& target) {
    float k = std::min(target.width / s.width, target.height / s.height);
    return {std::max(1.0f, s.width * k), std::max(1.0f, s.height * k)};
}

namespace {

// Nearest whole number (ties to even), at least 1; NaN gives 1 and huge values saturate.
int32_t RoundSide(float v) {
    float r = std::nearbyint(v);
    if (!(r >= 1)) return 1;
    if (r >= 2147483520.0f) return INT32_MAX;
    return static_cast<int32_t>(r);
}

} // namespace

gfx::SKSizeI SkiaSizeExtensions::FixTextureSize(const gfx::SKSize& s, int32_t maxSide) {
    float w1 = std::max(s.width, 1.0f);
    float h1 = std::max(s.height, 1.0f);
    float m = static_cast<float>(maxSide);
    if (std::max(w1, h1) > m) {
        if (w1 > h1) return {maxSide, RoundSide(m * h1 / w1)};
        return {RoundSide(m * w1 / h1), maxSide};
    }
    return {RoundSide(s.width), RoundSide(s.height)};
}

gfx::SKSizeI SkiaSizeExtensions::FixTextureSize(const gfx::SKSizeI& s, int32_t maxSide) {
    return FixTextureSize(gfx::SKSize(static_cast<float>(s.width), static_cast<float>(s.height)), maxSide);
}

} // namespace Ostrel::Maths
