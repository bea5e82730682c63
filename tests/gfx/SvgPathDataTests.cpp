#include <gtest/gtest.h>

#include "PathTestUtil.h"
#include "gfx/SKPath.h"

using namespace gfx;
using namespace gfx::test;

TEST(SvgPathDataTests, ParsesEveryCommand) {
    struct Case {
        const char* svg;
        const char* verbs;
        SKPoint last;
    } cases[] = {
        {"M10 20 L30 40", "ML", {30, 40}},
        {"m10 20 30 40", "ML", {40, 60}}, // pairs after a move are lines
        {"M10,20H50V60h-5v-5", "MLLLL", {45, 55}},
        {"M0 0Q10 10 20 0T40 0", "MQQ", {40, 0}},
        {"M0 0C0 10 10 10 10 0S20 -10 20 0", "MCC", {20, 0}},
        {"M0 0c0 10 10 10 10 0s10-10 10 0", "MCC", {20, 0}},
        {"M1.5e1-2.5.5.5", "ML", {0.5f, 0.5f}},
        {"M0 0L10 0L10 10zm5 5l1 1", "MLLZML", {6, 6}}, // a relative move after a close starts at the contour start
        {"M0 0A10 10 0 0 1 20 0", "MKK", {20, 0}},
        {"M0 0a10 10 0 1020 0", "MKK", {20, 0}}, // packed flags
        {"  ", "", {0, 0}},
    };
    for (const auto& c : cases) {
        auto p = SKPath::ParseSvgPathData(c.svg);
        ASSERT_TRUE(p.has_value()) << c.svg;
        EXPECT_EQ(VerbString(*p), c.verbs) << c.svg;
        EXPECT_POINT_NEAR(p->LastPoint(), c.last.x, c.last.y, 1e-4f);
    }
    // T and S mirror the previous control point.
    SKPath t = Svg("M0 0Q10 10 20 0T40 0");
    EXPECT_EQ(t.GetPoint(3), SKPoint(30, -10));
    SKPath s = Svg("M0 0C0 10 10 10 10 0S20 -10 20 0");
    EXPECT_EQ(s.GetPoint(4), SKPoint(10, -10));
}

TEST(SvgPathDataTests, ArcsFollowTheSweepFlag) {
    // Half circles from (0, 0) to (20, 0): sweep 1 runs through positive y (clockwise on screen).
    SKPath cw = Svg("M0 0A10 10 0 0 1 20 0");
    SKPath ccw = Svg("M0 0A10 10 0 0 0 20 0");
    EXPECT_NEAR(cw.TightBounds().bottom, 0, 1e-4f);
    EXPECT_NEAR(cw.TightBounds().top, -10, 1e-3f);
    EXPECT_NEAR(ccw.TightBounds().bottom, 10, 1e-3f);
    // Radii too small are scaled up to reach the end point.
    SKPath small = Svg("M0 0A1 1 0 0 1 20 0");
    EXPECT_NEAR(small.TightBounds().top, -10, 1e-3f);
    // Zero radii draw a line.
    EXPECT_EQ(VerbString(Svg("M0 0A0 5 0 0 1 20 0")), "ML");
}

TEST(SvgPathDataTests, ArcsThatOverflowBecomeALineAndParsingGoesOn) {
    // Radii or end points whose arithmetic leaves the float range: a line to the end point, and the
    // following relative command starts there.
    struct Case {
        const char* svg;
        SKPoint start, end;
    } cases[] = {
        {"M0 0 A1e38 1e38 0 1 1 1 1 l1 1", {0, 0}, {1, 1}},
        {"M-3e38 0 A1 1 0 0 1 3e38 0 l1 1", {-3e38f, 0}, {3e38f, 0}},
        {"M0 0 A3e38 1 0 0 1 3e38 3e38 l1 1", {0, 0}, {3e38f, 3e38f}},
    };
    for (const auto& c : cases) {
        SKPath p = Svg(c.svg);
        EXPECT_EQ(VerbString(p), "MLL") << c.svg;
        if (p.PointCount() != 3) continue;
        EXPECT_EQ(p.GetPoint(0), c.start) << c.svg;
        EXPECT_EQ(p.GetPoint(1), c.end) << c.svg;
        EXPECT_EQ(p.GetPoint(2), c.end + SKPoint(1, 1)) << c.svg;
    }
}

TEST(SvgPathDataTests, RejectsMalformedData) {
    for (const char* bad : {"L", "10 20", "M10", "M10 20 L", "M0 0 X 5 5", "M0 0A10 10 0 2 1 5 5", "M0 0Z 5 5",
                            "M0 0L1e 2", "M0 0L1e39 0", "M0 0 v3e38 v3e38", "m3e38 0 h1e38 3e38"}) {
        EXPECT_FALSE(SKPath::ParseSvgPathData(bad).has_value()) << bad;
    }
}

TEST(SvgPathDataTests, WritesAbsoluteCommandsAndRoundTrips) {
    SKPath p;
    p.MoveTo(0, 0);
    p.LineTo(10.5f, 0);
    p.QuadTo(20, 5, 10, 10);
    p.CubicTo(5, 15, -1.25f, 12, 0, 10);
    p.Close();
    std::string text = p.ToSvgPathData();
    EXPECT_EQ(text, "M0 0L10.5 0Q20 5 10 10C5 15 -1.25 12 0 10L0 0Z");
    SKPath back = Svg(text.c_str());
    EXPECT_EQ(back.ToSvgPathData(), text);

    // Conics are written as quads close to the curve.
    SKPath circle;
    circle.AddCircle(0, 0, 100);
    std::string c = circle.ToSvgPathData();
    EXPECT_EQ(c.rfind("M100 0Q", 0), 0u) << c;
    SKPath reread = Svg(c.c_str());
    EXPECT_EQ(reread.SegmentMasks(), SKPathSegmentMask::Quad);
    for (int i = 0; i < reread.PointCount(); i += 2)
        EXPECT_NEAR(SKPoint::Distance(reread.GetPoint(i), SKPoint()), 100, 0.01f) << i;
}
