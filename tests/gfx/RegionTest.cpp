#include "gfx/SKPath.h"
#include "gfx/SKRegion.h"

#include <gtest/gtest.h>

#include <limits>

#include "gfx/TestPaths.h"

using namespace gfx;

using gfx::testing::Rect;

namespace {

const SKRegion kWide(SKRectI(-1000, -1000, 1000, 1000));

} // namespace

TEST(RegionTest, PixelsWhoseCentresAreInside) {
    struct Case {
        SKRect rect;
        SKRectI bounds;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        // Centres at x + 0.5: 10.5 >= 10.4 is in, 20.5 >= 20.4 is out.
        {{10.4f, 10.6f, 20.4f, 20.6f}, {10, 11, 20, 21}},
        // A centre exactly on the left or top edge is in, on the right or bottom edge out.
        {{-5.5f, -5.5f, 5.5f, 5.5f}, {-6, -6, 5, 5}},
    };
    for (const Case& c : cases) {
        SKRegion region;
        EXPECT_TRUE(region.SetPath(Rect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom), kWide));
        EXPECT_EQ(region.Bounds(), c.bounds);
        EXPECT_TRUE(region.IsRect());
        EXPECT_TRUE(region.Contains(c.bounds.left, c.bounds.top));
        EXPECT_TRUE(region.Contains(c.bounds.right - 1, c.bounds.bottom - 1));
        EXPECT_FALSE(region.Contains(c.bounds.right, c.bounds.top));
        EXPECT_FALSE(region.Contains(c.bounds.left, c.bounds.bottom));
    }
}

TEST(RegionTest, CircleAndRectangleQueries) {
    SKPath circle;
    circle.AddCircle(50, 50, 40);
    SKRegion region(circle);
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_FALSE(region.IsRect());
    EXPECT_EQ(region.Bounds(), SKRectI(10, 10, 90, 90));
    EXPECT_TRUE(region.Contains(50, 50));
    EXPECT_FALSE(region.Contains(12, 12)); // inside the bounds, outside the circle
    EXPECT_FALSE(region.Intersects(SKRectI(10, 10, 15, 15)));
    EXPECT_TRUE(region.Intersects(SKRectI(10, 48, 12, 52)));
    EXPECT_TRUE(region.Intersects(SKRectI(0, 0, 100, 100)));
    EXPECT_FALSE(region.Intersects(SKRectI(50, 50, 50, 60))); // no area
}

TEST(RegionTest, FillRulesAndInverse) {
    SKPath nested = Rect(0, 0, 30, 30);
    nested.AddPath(Rect(10, 10, 20, 20));
    SKRegion winding, evenOdd;
    winding.SetPath(nested, kWide);
    EXPECT_TRUE(winding.Contains(15, 15));
    nested.SetFillType(SKPathFillType::EvenOdd);
    evenOdd.SetPath(nested, kWide);
    EXPECT_FALSE(evenOdd.Contains(15, 15));
    EXPECT_TRUE(evenOdd.Contains(5, 15));

    SKPath outside = Rect(10, 10, 20, 20);
    outside.SetFillType(SKPathFillType::InverseWinding);
    SKRegion inverse;
    EXPECT_TRUE(inverse.SetPath(outside, SKRegion(SKRectI(0, 0, 30, 30))));
    EXPECT_EQ(inverse.Bounds(), SKRectI(0, 0, 30, 30));
    EXPECT_TRUE(inverse.Contains(5, 5));
    EXPECT_FALSE(inverse.Contains(15, 15));
}

TEST(RegionTest, ClippedByRectangleAndByRegion) {
    SKRegion region;
    EXPECT_TRUE(region.SetPath(Rect(0, 0, 100, 100), SKRegion(SKRectI(50, 50, 150, 150))));
    EXPECT_EQ(region.Bounds(), SKRectI(50, 50, 100, 100));
    EXPECT_FALSE(region.Contains(49, 60));

    SKPath circle;
    circle.AddCircle(0, 0, 50);
    SKRegion clip(circle);
    EXPECT_TRUE(region.SetPath(Rect(0, 0, 100, 100), clip));
    EXPECT_EQ(region.Bounds(), SKRectI(0, 0, 50, 50));
    EXPECT_TRUE(region.Contains(10, 10));
    EXPECT_FALSE(region.Contains(45, 45));

    EXPECT_FALSE(region.SetPath(Rect(0, 0, 10, 10), SKRegion(SKRectI(20, 20, 30, 30))));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.Bounds(), SKRectI());
}

TEST(RegionTest, EmptyAndNonFinitePathsGiveEmptyRegion) {
    SKRegion region(SKRectI(0, 0, 10, 10));
    EXPECT_FALSE(region.SetPath(SKPath(), kWide));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_FALSE(region.Intersects(SKRectI(-5, -5, 5, 5)));

    SKPath bad;
    bad.MoveTo(0, 0);
    bad.LineTo(std::numeric_limits<float>::quiet_NaN(), 5);
    bad.LineTo(5, 5);
    EXPECT_FALSE(region.SetPath(bad, kWide));
    EXPECT_TRUE(region.IsEmpty());
}
