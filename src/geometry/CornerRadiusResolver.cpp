#include "geometry/CornerRadiusResolver.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace Ostrel::Maths {

namespace {

// One side of length `length` whose end corners requested r1 and r2 (on a tie the second counts as the
// larger). Lowers the corners' current values to their shares when the roundings overlap.
void LimitSide(float length, float r1, float r2, float& current1, float& current2) {
    if (!(r1 > length - r2)) return;
    float big = std::max(r1, r2);
    float small = std::min(r1, r2);
    float shareBig = length * (1 - small / (big + small));
    float shareSmall = length - shareBig;
    if (r1 > r2) {
        current1 = std::min(current1, shareBig);
        current2 = std::min(current2, shareSmall);
    } else {
        current2 = std::min(current2, shareBig);
        current1 = std::min(current1, shareSmall);
    }
}

} // namespace

std::array<float, 4> CornerRadiusResolver::Resolve(float width, float height, float topLeft, float topRight,
                                                   float bottomRight, float bottomLeft) {
    float tl = topLeft;
    float tr = topRight;
    float br = bottomRight;
    float bl = bottomLeft;
    LimitSide(height, topLeft, bottomLeft, tl, bl);
    LimitSide(width, topLeft, topRight, tl, tr);
    LimitSide(height, topRight, bottomRight, tr, br);
    LimitSide(width, bottomLeft, bottomRight, bl, br);
    return {tl, tr, br, bl};
}

std::array<float, 4> CornerRadiusResolver::Resolve(std::span<const float> radii, const gfx::SKSize& size) {
    if (radii.size() < 4) throw ArgumentOutOfRangeException("radii", "Four corner radii are required.");
    return Resolve(size.width, size.height, radii[0], radii[1], radii[2], radii[3]);
}

} // namespace Ostrel::Maths
