#include <gtest/gtest.h>

#include "PathTestUtil.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathIterator.h"

using namespace gfx;
using namespace gfx::test;

TEST(PathQueryTests, TightBoundsFollowCurveExtrema) {
    struct Case {
        const char* svg;
        SKRect bounds, tight;
    } cases[] = {
        {"M0 0Q50 100 100 0", {0, 0, 100, 100}, {0, 0, 100, 50}},
        {"M0 0C0 -40 100 -40 100 0", {0, -40, 100, 0}, {0, -30, 100, 0}},
        {"M0 0L10 5M20 20", {0, 0, 20, 20}, {0, 0, 20, 20}}, // lines only: the point bounds
    };
    for (const auto& c : cases) {
        SKPath p = Svg(c.svg);
        EXPECT_EQ(p.Bounds(), c.bounds) << c.svg;
        SKRect t = p.TightBounds();
        EXPECT_NEAR(t.left, c.tight.left, 1e-4f) << c.svg;
        EXPECT_NEAR(t.top, c.tight.top, 1e-4f) << c.svg;
        EXPECT_NEAR(t.right, c.tight.right, 1e-4f) << c.svg;
        EXPECT_NEAR(t.bottom, c.tight.bottom, 1e-4f) << c.svg;
    }
    SKPath circle;
    circle.AddCircle(0, 0, 10);
    SKPath rotated = circle;
    rotated.Transform(SKMatrix::CreateRotationDegrees(45));
    SKRect t = rotated.TightBounds();
    EXPECT_NEAR(t.left, -10, 1e-3f);
    EXPECT_NEAR(t.bottom, 10, 1e-3f);
    EXPECT_GT(rotated.Bounds().right, 14); // control points stick out
    EXPECT_EQ(SKPath().TightBounds(), SKRect());
    EXPECT_EQ(SKPath().Bounds(), SKRect());
}

TEST(PathQueryTests, ContainsHonoursTheFillRule) {
    // A pentagram: its centre winds twice.
    SKPath star = Svg("M50 0L79 90L2 35L98 35L21 90Z");
    EXPECT_TRUE(star.Contains(50, 50));
    star.SetFillType(SKPathFillType::EvenOdd);
    EXPECT_FALSE(star.Contains(50, 50));
    EXPECT_TRUE(star.Contains(50, 20)); // a point of the star
    star.SetFillType(SKPathFillType::InverseEvenOdd);
    EXPECT_TRUE(star.Contains(50, 50));
    EXPECT_TRUE(star.Contains(500, 500));

    // Two nested squares in the same direction: the hole is filled under winding only.
    SKPath nested = Svg("M0 0L100 0L100 100L0 100ZM25 25L75 25L75 75L25 75Z");
    EXPECT_TRUE(nested.Contains(50, 50));
    nested.SetFillType(SKPathFillType::EvenOdd);
    EXPECT_FALSE(nested.Contains(50, 50));
    EXPECT_TRUE(nested.Contains(10, 50));

    SKPath circle;
    circle.AddCircle(50, 50, 40);
    EXPECT_TRUE(circle.Contains(50 + 39.9f, 50));
    EXPECT_FALSE(circle.Contains(50 + 28.5f, 50 + 28.5f)); // outside the arc, inside the control square
    EXPECT_TRUE(circle.Contains(50 + 28, 50 + 28));
    EXPECT_FALSE(SKPath().Contains(0, 0));
}

TEST(PathQueryTests, PointsOnEdgesCountAsInside) {
    SKPath square = Svg("M0 0L10 0L10 10L0 10Z");
    const SKPoint onEdge[] = {{0, 0}, {10, 10}, {5, 0}, {10, 5}, {5, 10}, {0, 5}};
    for (auto fill : {SKPathFillType::Winding, SKPathFillType::EvenOdd}) {
        square.SetFillType(fill);
        for (auto p : onEdge) EXPECT_TRUE(square.Contains(p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(square.Contains(10.01f, 5));
    }
    // An open contour is closed for containment.
    EXPECT_TRUE(Svg("M0 0L10 0L10 10").Contains(8, 2));
    // A shared edge between two squares of opposite direction cancels under winding.
    SKPath pair = Svg("M0 0L10 0L10 10L0 10ZM10 0L10 10L20 10L20 0Z");
    EXPECT_TRUE(pair.Contains(5, 5));
    EXPECT_TRUE(pair.Contains(15, 5));
    EXPECT_TRUE(pair.Contains(10, 5));
    // Two coincident edges running back on each other leave a point between them outside.
    SKPath sliver = Svg("M0 0L10 0L0 0Z");
    EXPECT_FALSE(sliver.Contains(5, 0));
}

TEST(PathQueryTests, ShapeTests) {
    SKRect r;
    bool closed = false;
    SKPathDirection dir;
    SKPath rect;
    rect.AddRect(SKRect(10, 20, 0, 0), SKPathDirection::CounterClockwise);
    ASSERT_TRUE(rect.IsRect(&r, &closed, &dir));
    EXPECT_EQ(r, SKRect(0, 0, 10, 20));
    EXPECT_TRUE(closed);
    SKPath cw = Svg("M0 0L10 0L10 10L0 10L0 0");
    ASSERT_TRUE(cw.IsRect(&r, &closed, &dir));
    EXPECT_FALSE(closed);
    EXPECT_EQ(dir, SKPathDirection::Clockwise);
    EXPECT_TRUE(Svg("M0 0L5 0L10 0L10 10L0 10Z").IsRect()); // a side drawn in two lines
    EXPECT_FALSE(Svg("M0 0L10 0L10 10L0 11Z").IsRect());
    EXPECT_FALSE(Svg("M0 0L10 0L10 10L0 10ZM20 20L30 20L30 30Z").IsRect());

    SKPoint line[2];
    EXPECT_TRUE(Svg("M1 2L3 4").IsLine(line));
    EXPECT_EQ(line[1], SKPoint(3, 4));
    EXPECT_FALSE(Svg("M1 2L3 4L5 6").IsLine());

    EXPECT_TRUE(Svg("M0 0L10 0L10 10Z").IsConvex());
    EXPECT_TRUE(rect.IsConvex());
    EXPECT_FALSE(Svg("M0 0L10 0L5 2L10 10L0 10Z").IsConvex());
    EXPECT_FALSE(Svg("M50 0L79 90L2 35L98 35L21 90Z").IsConvex()); // turns twice around
    SKPath circle;
    circle.AddCircle(0, 0, 5);
    EXPECT_TRUE(circle.IsConvex());
    EXPECT_FALSE(Svg("M0 0L1 0L1 1ZM5 5L6 5L6 6Z").IsConvex());
}

TEST(PathQueryTests, IteratorClosesContoursWhenAsked) {
    SKPath p = Svg("M0 0L10 0L10 10M20 20L30 20Z");
    auto walk = [](SKPath::Iterator it) {
        std::string s;
        SKPoint pts[4];
        for (SKPathVerb v; (v = it.Next(pts)) != SKPathVerb::Done;) s += "MLQKCZ"[static_cast<int>(v)];
        return s;
    };
    EXPECT_EQ(walk(p.CreateIterator(false)), "MLLMLLZ"); // the close adds its closing line
    EXPECT_EQ(walk(p.CreateIterator(true)), "MLLLZMLLZ");

    SKPath::Iterator it = p.CreateIterator(true);
    SKPoint pts[4];
    it.Next(pts);
    it.Next(pts);
    it.Next(pts);
    EXPECT_EQ(it.Next(pts), SKPathVerb::Line);
    EXPECT_TRUE(it.IsCloseLine());
    EXPECT_EQ(pts[0], SKPoint(10, 10));
    EXPECT_EQ(pts[1], SKPoint(0, 0));

    SKPath conic;
    conic.MoveTo(0, 0);
    conic.ConicTo(1, 1, 2, 0, 0.25f);
    SKPath::RawIterator raw = conic.CreateRawIterator();
    EXPECT_EQ(raw.Next(pts), SKPathVerb::Move);
    EXPECT_EQ(raw.Peek(), SKPathVerb::Conic);
    EXPECT_EQ(raw.Next(pts), SKPathVerb::Conic);
    EXPECT_EQ(pts[0], SKPoint(0, 0));
    EXPECT_EQ(pts[2], SKPoint(2, 0));
    EXPECT_FLOAT_EQ(raw.ConicWeight(), 0.25f);
    EXPECT_EQ(raw.Next(pts), SKPathVerb::Done);
}

TEST(PathQueryTests, ConicsSplitIntoPowerOfTwoQuads) {
    SKPoint p0(0, 0), p1(10, 0), p2(10, 10);
    auto one = SKPath::ConvertConicToQuads(p0, p1, p2, 1, 0);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1], p1);
    auto four = SKPath::ConvertConicToQuads(p0, p1, p2, 0.7071f, 2);
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four.front(), p0);
    EXPECT_EQ(four.back(), p2);
    // The quads' end points lie on the circle of radius 10 around (0, 10).
    for (size_t i = 2; i < four.size(); i += 2) EXPECT_NEAR(SKPoint::Distance(four[i], SKPoint(0, 10)), 10, 1e-3f) << i;
}
