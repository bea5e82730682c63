#pragma once

#include <cstdint>

#include "geometry/Thickness.h"
#include "gfx/SKSize.h"
#include "gfx/SKSizeI.h"

namespace Ostrel::Maths {

// Pure operations on gfx::SKSize.
struct SkiaSizeExtensions {
    // Shrunk by the insets, never below 0 on either axis.
    static gfx::SKSize Deflate(const gfx::SKSize& s, const Thickness& t);
    static gfx::SKSize Inflate(const gfx::SKSize& s, const Thickness& t);
    // Scaled uniformly to fit the parent (each side at least 1) when enlarging is allowed or the size
    // reaches the parent on some axis; otherwise unchanged.
    static gfx::SKSize FitInParentSize(const gfx::SKSize& s, const gfx::SKSize& parent, bool enlarge);
    // Scaled uniformly to fit the target, growing or shrinking; each side at least 1.
    static gfx::SKSize UniformToFit(const gfx::SKSize& s, const gfx::SKSize& target);
    // A whole-number size whose larger side is at most `maxSide`, keeping the aspect; sides are at least 1
    // and rounded to nearest, ties to even.
    static gfx::SKSizeI FixTextureSize(const gfx::SKSize& s, int32_t maxSide);
    static gfx::SKSizeI FixTextureSize(const gfx::SKSizeI& s, int32_t maxSide);
};

} // namespace Ostrel::Maths
