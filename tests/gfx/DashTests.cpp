#include <gtest/gtest.h>

#include <vector>

#include "PathTestUtil.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPathEffect.h"

using namespace gfx;
using namespace gfx::test;

namespace {

SKPath Dash(const SKPath& src, std::vector<float> intervals, float phase = 0) {
    auto effect = SKPathEffect::CreateDash(intervals, phase);
    EXPECT_TRUE(effect);
    SKPath dst;
    EXPECT_TRUE(effect && effect->FilterPath(dst, src));
    return dst;
}

} // namespace

TEST(DashTests, InvalidPatternsGiveNoEffect) {
    std::vector<std::vector<float>> bad = {{}, {5}, {5, 5, 5}, {5, -1}, {0, 0}, {5, NAN}, {5, INFINITY}};
    for (const auto& i : bad) EXPECT_EQ(SKPathEffect::CreateDash(i, 0), nullptr);
    EXPECT_NE(SKPathEffect::CreateDash(std::vector<float>{5, 0}, 0), nullptr);
}

TEST(DashTests, DashesFollowThePatternAndPhase) {
    SKPath line = Svg("M0 0L100 0");
    ExpectPathNear(Dash(line, {10, 5}), "M0 0L10 0M15 0L25 0M30 0L40 0M45 0L55 0M60 0L70 0M75 0L85 0M90 0L100 0");
    // Phase 5 starts halfway into the first dash; -5 is the same as 10, at the start of the gap;
    // 20 wraps round to 5.
    const char* fromFive = "M0 0L5 0M10 0L20 0M25 0L35 0M40 0L50 0M55 0L65 0M70 0L80 0M85 0L95 0";
    ExpectPathNear(Dash(line, {10, 5}, 5), fromFive);
    ExpectPathNear(Dash(line, {10, 5}, 20), fromFive);
    ExpectPathNear(Dash(line, {10, 5}, -5), "M5 0L15 0M20 0L30 0M35 0L45 0M50 0L60 0M65 0L75 0M80 0L90 0M95 0L100 0");

    // Dashes run on round corners and curves as pieces of the path itself.
    SKPath corner = Dash(Svg("M0 0L10 0L10 10"), {15, 100});
    ExpectPathNear(corner, "M0 0L10 0L10 5");
    SKPath circle;
    circle.AddCircle(0, 0, 50);
    SKPath dashedCircle = Dash(circle, {10, 10});
    EXPECT_TRUE(HasFlag(dashedCircle.SegmentMasks(), SKPathSegmentMask::Conic));
    EXPECT_EQ(dashedCircle.ContourCount(), 16); // a length of 314 holds 15.7 periods
}

TEST(DashTests, ClosedContoursJoinTheLastDashToTheFirst) {
    SKPath square;
    square.AddRect(SKRect(0, 0, 100, 100));
    // Period 35 over 400: the last dash (385..400) runs on into the first (0..25) as one piece.
    SKPath dashed = Dash(square, {25, 10});
    ASSERT_EQ(dashed.ContourCount(), 11);
    int n = dashed.PointCount();
    // The last contour runs up the left side to the corner and on along the top: no move between.
    EXPECT_EQ(VerbString(dashed).substr(size_t(dashed.VerbCount() - 3)), "MLL");
    EXPECT_POINT_NEAR(dashed.GetPoint(n - 3), 0, 15, 1e-3f);
    EXPECT_POINT_NEAR(dashed.GetPoint(n - 2), 0, 0, 1e-3f);
    EXPECT_POINT_NEAR(dashed.GetPoint(n - 1), 25, 0, 1e-3f);

    // Ending in a gap: the first dash is drawn on its own at the end.
    SKPath gapped = Dash(square, {30, 10});
    EXPECT_EQ(gapped.ContourCount(), 10);
    int m = gapped.PointCount();
    EXPECT_EQ(gapped.Verbs()[size_t(gapped.VerbCount() - 2)], SKPathVerb::Move);
    EXPECT_POINT_NEAR(gapped.GetPoint(m - 2), 0, 0, 1e-3f);
    EXPECT_POINT_NEAR(gapped.GetPoint(m - 1), 30, 0, 1e-3f);
}

TEST(DashTests, GaplessDashesStaySolidWhenStroked) {
    SKPaint solid;
    solid.SetStyle(SKPaintStyle::Stroke);
    solid.SetStrokeWidth(4);
    SKPaint dashed = solid;
    dashed.SetPathEffect(SKPathEffect::CreateDash(std::vector<float>{5, 0}, 0));
    SKPath line = Svg("M0 0L40 0");
    SKPath a, b;
    ASSERT_TRUE(solid.GetFillPath(line, a));
    ASSERT_TRUE(dashed.GetFillPath(line, b));
    EXPECT_EQ(b.ContourCount(), 8);
    EXPECT_NEAR(CoveredArea(b), CoveredArea(a), 1e-6);
    for (float x = 0.5f; x < 40; x += 1) EXPECT_TRUE(b.Contains(x, 1.5f)) << x;
}

TEST(DashTests, StrokedDashesCoverOnlyTheOnIntervals) {
    SKPaint paint;
    paint.SetStyle(SKPaintStyle::Stroke);
    paint.SetStrokeWidth(4);
    paint.SetPathEffect(SKPathEffect::CreateDash(std::vector<float>{10, 10}, 0));
    SKPath out;
    ASSERT_TRUE(paint.GetFillPath(Svg("M0 0L100 0"), out));
    EXPECT_NEAR(CoveredArea(out), 5 * 10 * 4, 1e-3);
    EXPECT_FALSE(out.Contains(15, 0));

    // Stroke and fill: dashed outline plus the shape's own area.
    paint.SetStyle(SKPaintStyle::StrokeAndFill);
    SKPath square;
    square.AddRect(SKRect(0, 0, 100, 100));
    ASSERT_TRUE(paint.GetFillPath(square, out));
    EXPECT_TRUE(out.Contains(5, -1.5f));   // a dash
    EXPECT_FALSE(out.Contains(15, -1.5f)); // a gap, outside the shape
    EXPECT_TRUE(out.Contains(15, 1.5f));   // inside the shape
}
