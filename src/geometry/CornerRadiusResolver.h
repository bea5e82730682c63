#pragma once

#include <array>
#include <span>

#include "gfx/SKSize.h"

namespace Ostrel::Maths {

// Limits four requested corner radii (top-left, top-right, bottom-right, bottom-left) so that no side of a
// width × height rectangle carries more rounding than its length: overlapping radii on a side are scaled
// in proportion until they sum to the side, and a corner shared by two crowded sides takes the smaller
// allowance. Single precision.
class CornerRadiusResolver {
public:
    static std::array<float, 4> Resolve(float width, float height, float topLeft, float topRight, float bottomRight,
                                        float bottomLeft);
    // The first four values are the requested radii; fewer than four throws ArgumentOutOfRangeException.
    static std::array<float, 4> Resolve(std::span<const float> radii, const gfx::SKSize& size);
};

} // namespace Ostrel::Maths
