// Rectangle expectations shared by the test executables.
#pragma once

#include <gtest/gtest.h>

#include "gfx/SKRect.h"

namespace Ostrel::Testing {

// Each edge within the tolerance.
inline void ExpectRect(const gfx::SKRect& r, float left, float top, float right, float bottom, float tol = 1e-3f) {
    EXPECT_NEAR(r.left, left, tol);
    EXPECT_NEAR(r.top, top, tol);
    EXPECT_NEAR(r.right, right, tol);
    EXPECT_NEAR(r.bottom, bottom, tol);
}

// Each edge equal to within four units in the last place.
inline void ExpectRectEq(const gfx::SKRect& r, float left, float top, float right, float bottom) {
    EXPECT_FLOAT_EQ(r.left, left);
    EXPECT_FLOAT_EQ(r.top, top);
    EXPECT_FLOAT_EQ(r.right, right);
    EXPECT_FLOAT_EQ(r.bottom, bottom);
}

} // namespace Ostrel::Testing
