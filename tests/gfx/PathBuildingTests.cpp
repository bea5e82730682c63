#include <gtest/gtest.h>

#include <cmath>

#include "PathTestUtil.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKRoundRect.h"

using namespace gfx;
using namespace gfx::test;

TEST(PathBuildingTests, PointAndVerbCountsFollowTheVerbs) {
    SKPath p;
    p.MoveTo(0, 0);
    p.LineTo(1, 0);
    p.QuadTo(2, 0, 2, 1);
    p.ConicTo(2, 2, 1, 2, 0.5f);
    p.CubicTo(0, 2, 0, 1, 0, 0.5f);
    p.Close();
    EXPECT_EQ(VerbString(p), "MLQKCZ");
    EXPECT_EQ(p.PointCount(), 1 + 1 + 2 + 2 + 3);
    EXPECT_EQ(p.VerbCount(), 6);
    EXPECT_EQ(p.ConicWeights(), std::vector<float>{0.5f});
    EXPECT_EQ(p.LastPoint(), SKPoint(0, 0.5f));
    EXPECT_EQ(p.GetPoint(99), SKPoint(0, 0));
    EXPECT_TRUE(HasFlag(p.SegmentMasks(), SKPathSegmentMask::Cubic));

    // Weight 1 is a quad; a non-positive weight a line.
    SKPath q;
    q.ConicTo(1, 1, 2, 0, 1);
    q.ConicTo(3, 1, 4, 0, 0);
    EXPECT_EQ(VerbString(q), "MQL");
}

TEST(PathBuildingTests, SegmentsAfterCloseStartAtTheContourStart) {
    SKPath p;
    p.MoveTo(5, 5);
    p.LineTo(10, 5);
    p.Close();
    p.RLineTo(0, 10);
    EXPECT_EQ(VerbString(p), "MLZML");
    EXPECT_EQ(p.GetPoint(2), SKPoint(5, 5));
    EXPECT_EQ(p.LastPoint(), SKPoint(5, 15));

    SKPath fresh;
    fresh.LineTo(3, 4); // an empty path starts at the origin
    EXPECT_EQ(fresh.FirstPoint(), SKPoint(0, 0));
}

TEST(PathBuildingTests, CopiesShareUntilChanged) {
    SKPath a;
    a.AddRect(SKRect(0, 0, 10, 10));
    SKPath b = a;
    EXPECT_EQ(&a.Points(), &b.Points());
    b.LineTo(20, 20);
    EXPECT_NE(&a.Points(), &b.Points());
    EXPECT_EQ(a.PointCount(), 4);
    EXPECT_EQ(b.PointCount(), 6);
    EXPECT_EQ(a.Bounds(), SKRect(0, 0, 10, 10));
    EXPECT_EQ(b.Bounds(), SKRect(0, 0, 20, 20));

    b.Reset();
    EXPECT_TRUE(b.IsEmpty());
    a.SetFillType(SKPathFillType::EvenOdd);
    SKPath c = a;
    c.Rewind();
    EXPECT_EQ(c.FillType(), SKPathFillType::EvenOdd);
    EXPECT_EQ(a.PointCount(), 4);
}

TEST(PathBuildingTests, CircleStartsRightAndTurnsClockwise) {
    SKPath p;
    p.AddCircle(10, 20, 5);
    EXPECT_EQ(VerbString(p), "MKKKKZ");
    EXPECT_EQ(p.PointCount(), 9);
    const SKPoint expected[] = {{15, 20}, {15, 25}, {10, 25}, {5, 25}, {5, 20}, {5, 15}, {10, 15}, {15, 15}, {15, 20}};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p.GetPoint(i), expected[i]) << i;
    for (float w : p.ConicWeights()) EXPECT_FLOAT_EQ(w, std::sqrt(2.0f) / 2);
    SKRect oval;
    EXPECT_TRUE(p.IsOval(&oval));
    EXPECT_EQ(oval, SKRect(5, 15, 15, 25));

    SKPath ccw;
    ccw.AddCircle(0, 0, 1, SKPathDirection::CounterClockwise);
    EXPECT_EQ(ccw.GetPoint(0), SKPoint(1, 0));
    EXPECT_EQ(ccw.GetPoint(1), SKPoint(1, -1));
    EXPECT_EQ(ccw.GetPoint(2), SKPoint(0, -1));

    SKPath none;
    none.AddCircle(0, 0, 0);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(PathBuildingTests, RectAndOvalStartIndices) {
    SKRect r(0, 0, 20, 10);
    struct Case {
        SKPathDirection dir;
        unsigned start;
        SKPoint first, second;
    } rects[] = {
        {SKPathDirection::Clockwise, 0, {0, 0}, {20, 0}},
        {SKPathDirection::Clockwise, 2, {20, 10}, {0, 10}},
        {SKPathDirection::CounterClockwise, 0, {0, 0}, {0, 10}},
        {SKPathDirection::CounterClockwise, 5, {20, 0}, {0, 0}},
    };
    for (const auto& c : rects) {
        SKPath p;
        p.AddRect(r, c.dir, c.start);
        EXPECT_EQ(VerbString(p), "MLLLZ");
        EXPECT_EQ(p.GetPoint(0), c.first) << c.start;
        EXPECT_EQ(p.GetPoint(1), c.second) << c.start;
    }
    const SKPoint ovalStarts[] = {{10, 0}, {20, 5}, {10, 10}, {0, 5}};
    for (unsigned i = 0; i < 4; ++i) {
        SKPath p;
        p.AddOval(r, SKPathDirection::Clockwise, i);
        EXPECT_EQ(p.GetPoint(0), ovalStarts[i]);
        EXPECT_EQ(p.LastPoint(), ovalStarts[i]);
    }
}

TEST(PathBuildingTests, RoundRectAlternatesLinesAndConics) {
    SKRoundRect rr(SKRect(0, 0, 100, 50), 10, 10);
    SKPath cw;
    cw.AddRoundRect(rr);
    EXPECT_EQ(VerbString(cw), "MLKLKLKLKZ");
    EXPECT_EQ(cw.PointCount(), 13);
    EXPECT_EQ(cw.GetPoint(0), SKPoint(0, 40)); // left side, above the lower-left corner
    EXPECT_EQ(cw.GetPoint(1), SKPoint(0, 10));
    EXPECT_EQ(cw.GetPoint(2), SKPoint(0, 0)); // corner control point
    EXPECT_EQ(cw.GetPoint(3), SKPoint(10, 0));
    EXPECT_TRUE(cw.IsRoundRect());

    SKPath ccw;
    ccw.AddRoundRect(rr, SKPathDirection::CounterClockwise);
    EXPECT_EQ(ccw.GetPoint(0), SKPoint(0, 10));
    EXPECT_EQ(ccw.GetPoint(1), SKPoint(0, 40));

    SKPath conicFirst;
    conicFirst.AddRoundRect(rr, SKPathDirection::Clockwise, 1);
    EXPECT_EQ(VerbString(conicFirst), "MKLKLKLKZ");

    // A round rectangle without radii is a rectangle; one with full radii an oval.
    SKPath square, oval;
    square.AddRoundRect(SKRoundRect(SKRect(0, 0, 10, 10)));
    oval.AddRoundRect(SKRoundRect(SKRect(0, 0, 10, 10), 5, 5));
    EXPECT_EQ(VerbString(square), "MLLLZ");
    EXPECT_EQ(square.GetPoint(0), SKPoint(0, 10)); // start index 6 → corner 3
    EXPECT_EQ(VerbString(oval), "MKKKKZ");
    EXPECT_EQ(oval.GetPoint(0), SKPoint(0, 5));
}

TEST(PathBuildingTests, TangentArcTouchesBothLines) {
    SKPath p;
    p.MoveTo(0, 0);
    p.ArcTo(10, 0, 10, 10, 4);
    EXPECT_EQ(VerbString(p), "MLK");
    EXPECT_POINT_NEAR(p.GetPoint(1), 6, 0, 1e-5f);
    EXPECT_EQ(p.GetPoint(2), SKPoint(10, 0));
    EXPECT_POINT_NEAR(p.GetPoint(3), 10, 4, 1e-5f);
    EXPECT_NEAR(p.ConicWeights()[0], std::sqrt(0.5f), 1e-6f);

    SKPath straight; // collinear points: just a line to the corner
    straight.MoveTo(0, 0);
    straight.ArcTo(5, 0, 10, 0, 3);
    EXPECT_EQ(VerbString(straight), "ML");
    EXPECT_EQ(straight.LastPoint(), SKPoint(5, 0));
}

TEST(PathBuildingTests, OvalArcsAreQuarterConics) {
    SKRect oval(0, 0, 100, 100);
    SKPath quarter;
    quarter.ArcTo(oval, 0, 90, true);
    EXPECT_EQ(VerbString(quarter), "MK");
    EXPECT_EQ(quarter.GetPoint(0), SKPoint(100, 50));
    EXPECT_POINT_NEAR(quarter.GetPoint(1), 100, 100, 1e-4f);
    EXPECT_POINT_NEAR(quarter.GetPoint(2), 50, 100, 1e-4f);

    SKPath big;
    big.ArcTo(oval, 45, -200, true); // counter-clockwise, two quarters and a remainder
    EXPECT_EQ(VerbString(big), "MKKK");
    EXPECT_POINT_NEAR(big.GetPoint(0), 50 + 50 * std::cos(M_PI / 4), 50 + 50 * std::sin(M_PI / 4), 1e-3f);
    double end = (45 - 200) * M_PI / 180;
    EXPECT_POINT_NEAR(big.LastPoint(), 50 + 50 * std::cos(end), 50 + 50 * std::sin(end), 1e-3f);

    // An arc continuing a path draws a line to its start unless forced to move.
    SKPath joined;
    joined.MoveTo(0, 0);
    joined.ArcTo(oval, 180, 90, false);
    EXPECT_EQ(VerbString(joined), "MLK");
    joined.ArcTo(oval, 270, 90, false); // starts where the last ended: no line
    EXPECT_EQ(VerbString(joined), "MLKK");

    SKPath full;
    full.AddArc(oval, 90, 360); // a whole turn from the bottom is the oval from index 2
    EXPECT_EQ(VerbString(full), "MKKKKZ");
    EXPECT_EQ(full.GetPoint(0), SKPoint(50, 100));
    SKPath skewed;
    skewed.AddArc(oval, 10, 360);
    EXPECT_EQ(skewed.Verbs().front(), SKPathVerb::Move);
    EXPECT_NE(skewed.Verbs().back(), SKPathVerb::Close);
}

TEST(PathBuildingTests, AddPathAppendsOrExtends) {
    SKPath a, b;
    a.MoveTo(0, 0);
    a.LineTo(10, 0);
    b.MoveTo(20, 0);
    b.LineTo(20, 10);

    SKPath appended = a;
    appended.AddPath(b, 5, 5);
    EXPECT_EQ(VerbString(appended), "MLML");
    EXPECT_EQ(appended.GetPoint(2), SKPoint(25, 5));

    SKPath extended = a;
    extended.AddPath(b, SKPathAddMode::Extend);
    EXPECT_EQ(VerbString(extended), "MLLL");
    EXPECT_EQ(extended.LastPoint(), SKPoint(20, 10));

    SKPath self = a;
    self.AddPath(self, SKMatrix::CreateScale(2, 2));
    EXPECT_EQ(self.PointCount(), 4);
    EXPECT_EQ(self.LastPoint(), SKPoint(20, 0));

    SKPath poly;
    const SKPoint pts[] = {{0, 0}, {5, 0}, {5, 5}};
    poly.AddPoly(pts, false);
    EXPECT_EQ(VerbString(poly), "MLL");
    poly.AddPoly(pts);
    EXPECT_EQ(VerbString(poly), "MLLMLLZ");
}

TEST(PathBuildingTests, TransformAndOffsetMoveEveryPoint) {
    SKPath p;
    p.AddOval(SKRect(0, 0, 10, 20));
    p.Offset(5, 5);
    SKRect oval;
    EXPECT_TRUE(p.IsOval(&oval));
    EXPECT_EQ(oval, SKRect(5, 5, 15, 25));
    p.Transform(SKMatrix::CreateRotationDegrees(90));
    EXPECT_EQ(p.Bounds(), SKRect(-25, 5, -5, 15));
    p.Transform(SKMatrix::CreateSkew(0.5f, 0));
    EXPECT_FALSE(p.IsOval());
    p.LineTo(1000, 1000);
    EXPECT_EQ(p.Bounds().right, 1000);
}
