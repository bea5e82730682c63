#include <gtest/gtest.h>

#include <cmath>

#include "PathTestUtil.h"
#include "gfx/SKPathMeasure.h"

using namespace gfx;
using namespace gfx::test;

TEST(PathMeasureTests, LinesPositionsAndTangents) {
    SKPathMeasure m(Svg("M0 0L0 0L3 4L3 14")); // the zero-length line adds nothing
    EXPECT_FLOAT_EQ(m.Length(), 15);
    EXPECT_FALSE(m.IsClosed());
    SKPoint pos, tan;
    ASSERT_TRUE(m.GetPositionAndTangent(2.5f, pos, tan));
    EXPECT_POINT_NEAR(pos, 1.5f, 2, 1e-5f);
    EXPECT_POINT_NEAR(tan, 0.6f, 0.8f, 1e-5f);
    EXPECT_POINT_NEAR(m.GetPosition(10), 3, 9, 1e-5f);
    EXPECT_POINT_NEAR(m.GetTangent(10), 0, 1, 1e-6f);
    // Distances outside the contour are clamped; NaN fails.
    EXPECT_POINT_NEAR(m.GetPosition(-4), 0, 0, 0);
    EXPECT_POINT_NEAR(m.GetPosition(99), 3, 14, 0);
    EXPECT_FALSE(m.GetPosition(NAN, pos));

    SKMatrix matrix;
    ASSERT_TRUE(m.GetMatrix(10, matrix));
    EXPECT_POINT_NEAR(matrix.MapPoint(1, 0), 3, 10, 1e-5f); // x axis along the tangent, origin at the point
    ASSERT_TRUE(m.GetMatrix(10, matrix, SKPathMeasureMatrixFlags::GetPosition));
    EXPECT_POINT_NEAR(matrix.MapPoint(1, 0), 4, 9, 1e-5f);

    SKPathMeasure empty(SKPath{});
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_FALSE(empty.GetPosition(0, pos));
    EXPECT_FALSE(empty.NextContour());
}

TEST(PathMeasureTests, CurveLengthsAreCloseToTheTrueLength) {
    SKPath circle;
    circle.AddCircle(0, 0, 100);
    SKPathMeasure m(circle);
    // Chords stray at most half a unit from the curve: about 1 in 600 short.
    EXPECT_NEAR(m.Length(), 2 * M_PI * 100, 1.2);
    EXPECT_TRUE(m.IsClosed());
    // A quarter of the way round a clockwise circle starting at (100, 0) is the bottom.
    EXPECT_POINT_NEAR(m.GetPosition(m.Length() / 4), 0, 100, 0.05f);
    EXPECT_POINT_NEAR(m.GetTangent(m.Length() / 4), -1, 0, 1e-3f);

    SKPathMeasure fine(circle, false, 10);
    EXPECT_NEAR(fine.Length(), 2 * M_PI * 100, 0.1);
    EXPECT_GT(fine.Length(), m.Length());

    // A straight cubic with evenly spaced controls is as long as its chord.
    SKPathMeasure cubic(Svg("M0 0C10 0 20 0 30 0"));
    EXPECT_NEAR(cubic.Length(), 30, 1e-3f);
    SKPathMeasure quad(Svg("M0 0Q50 50 100 0"));
    EXPECT_NEAR(quad.Length(), 114.779, 0.3); // closed form of the parabola's length
}

TEST(PathMeasureTests, ContoursAndForcedClosing) {
    SKPath p = Svg("M0 0L10 0L10 10M50 50M20 20L20 30Z");
    SKPathMeasure open(p);
    EXPECT_FLOAT_EQ(open.Length(), 20);
    EXPECT_FALSE(open.IsClosed());
    ASSERT_TRUE(open.NextContour());    // the lone move is skipped
    EXPECT_FLOAT_EQ(open.Length(), 20); // closed: there and back
    EXPECT_TRUE(open.IsClosed());
    EXPECT_FALSE(open.NextContour());

    SKPathMeasure closed(p, true);
    EXPECT_NEAR(closed.Length(), 20 + std::sqrt(200.0f), 1e-4f);
    EXPECT_TRUE(closed.IsClosed());
}

TEST(PathMeasureTests, SegmentsKeepTheirCurves) {
    SKPathMeasure line(Svg("M0 0L10 0L10 10"));
    SKPath seg;
    ASSERT_TRUE(line.GetSegment(5, 15, seg, true));
    EXPECT_EQ(seg.ToSvgPathData(), "M5 0L10 0L10 5");
    SKPath more = seg;
    ASSERT_TRUE(line.GetSegment(16, 17, more, false)); // continues the open contour
    EXPECT_EQ(VerbString(more), "MLLL");
    EXPECT_FALSE(line.GetSegment(8, 4, seg, true));
    SKPath point;
    ASSERT_TRUE(line.GetSegment(3, 3, point, true)); // zero length: a move and a zero-length line
    EXPECT_EQ(point.ToSvgPathData(), "M3 0L3 0");

    SKPathMeasure cubic(Svg("M0 0C0 50 100 50 100 0"));
    SKPath half;
    ASSERT_TRUE(cubic.GetSegment(0, cubic.Length() / 2, half, true));
    EXPECT_EQ(VerbString(half), "MC");
    EXPECT_POINT_NEAR(half.LastPoint(), 50, 37.5f, 0.05f); // the middle of a symmetric curve

    SKPath circle;
    circle.AddCircle(0, 0, 10);
    SKPathMeasure round(circle);
    SKPath arc;
    ASSERT_TRUE(round.GetSegment(round.Length() / 8, round.Length() * 3 / 8, arc, true));
    EXPECT_EQ(VerbString(arc), "MKK");
    for (int i = 0; i < arc.PointCount(); i += 2)
        EXPECT_NEAR(SKPoint::Distance(arc.GetPoint(i), SKPoint()), 10, 0.02f) << i;
    EXPECT_POINT_NEAR(arc.GetPoint(0), 7.071f, 7.071f, 0.05f);
    EXPECT_POINT_NEAR(arc.LastPoint(), -7.071f, 7.071f, 0.05f);
}
