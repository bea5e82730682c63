// Shape expectations shared by the test executables: points inside or outside a path, and its tight bounds.
#pragma once

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/SKPath.h"
#include "support/RectExpect.h"

namespace Ostrel::Testing {

// A point and whether the shape must contain it.
struct Probe {
    float x, y;
    bool inside;
};

inline void ExpectShape(const gfx::SKPath& path, const std::vector<Probe>& probes, gfx::SKRect bounds) {
    for (const Probe& p : probes) EXPECT_EQ(path.Contains(p.x, p.y), p.inside) << "at (" << p.x << ", " << p.y << ")";
    ExpectRect(path.TightBounds(), bounds.left, bounds.top, bounds.right, bounds.bottom);
}

inline void ExpectShape(const std::optional<gfx::SKPath>& path, const std::vector<Probe>& probes, gfx::SKRect bounds) {
    ASSERT_TRUE(path);
    ExpectShape(*path, probes, bounds);
}

} // namespace Ostrel::Testing
