#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PathTestUtil.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPathIterator.h"
#include "gfx/SKPathMeasure.h"

using namespace gfx;
using namespace gfx::test;

namespace {

SKPaint Stroke(float width, SKStrokeCap cap = SKStrokeCap::Butt, SKStrokeJoin join = SKStrokeJoin::Miter) {
    SKPaint p;
    p.SetStyle(SKPaintStyle::Stroke);
    p.SetStrokeWidth(width);
    p.SetStrokeCap(cap);
    p.SetStrokeJoin(join);
    return p;
}

SKPath FillPath(const SKPaint& paint, const SKPath& src) {
    SKPath dst;
    EXPECT_TRUE(paint.GetFillPath(src, dst));
    return dst;
}

} // namespace

TEST(StrokeTests, RectangleJoins) {
    SKPath rect;
    rect.AddRect(SKRect(0, 0, 100, 50));
    struct Case {
        SKStrokeJoin join;
        double area;
    } cases[] = {
        {SKStrokeJoin::Miter, 104.0 * 54 - 96.0 * 46},
        {SKStrokeJoin::Bevel, 104.0 * 54 - 96.0 * 46 - 4 * 2},          // four 2×2 corners cut in half
        {SKStrokeJoin::Round, 104.0 * 54 - 96.0 * 46 - 4 * (4 - M_PI)}, // four quarter circles of radius 2
    };
    for (const auto& c : cases) {
        SKPath out = FillPath(Stroke(4, SKStrokeCap::Butt, c.join), rect);
        EXPECT_NEAR(CoveredArea(out, 0.05f), c.area, 0.3) << int(c.join);
        EXPECT_TRUE(out.Contains(50, -1.9f));
        EXPECT_TRUE(out.Contains(50, 1.9f));
        EXPECT_FALSE(out.Contains(50, 25));
        EXPECT_EQ(out.FillType(), SKPathFillType::Winding);
    }
    // A stroke wider than the rectangle leaves no hole.
    SKPath wide = FillPath(Stroke(60), rect);
    EXPECT_EQ(wide.ContourCount(), 1);
    EXPECT_TRUE(wide.Contains(50, 25));
}

TEST(StrokeTests, LineCaps) {
    SKPath line = Svg("M0 0L100 0");
    struct Case {
        SKStrokeCap cap;
        double area;
    } cases[] = {
        {SKStrokeCap::Butt, 1000},
        {SKStrokeCap::Square, 1100},
        {SKStrokeCap::Round, 1000 + M_PI * 25},
    };
    for (const auto& c : cases) {
        SKPath out = FillPath(Stroke(10, c.cap), line);
        EXPECT_NEAR(CoveredArea(out, 0.05f), c.area, 0.5) << int(c.cap);
        EXPECT_EQ(out.Contains(-4, 0), c.cap != SKStrokeCap::Butt) << int(c.cap);
        EXPECT_EQ(out.Contains(-4, 4.5f), c.cap == SKStrokeCap::Square) << int(c.cap);
    }
}

TEST(StrokeTests, PolylineJoinsOnTheOuterSide) {
    SKPath corner = Svg("M0 0L50 0L50 50");
    struct Case {
        SKStrokeJoin join;
        double area;
    } cases[] = {
        {SKStrokeJoin::Miter, 1000},
        {SKStrokeJoin::Bevel, 987.5},
        {SKStrokeJoin::Round, 975 + M_PI * 25 / 4},
    };
    for (const auto& c : cases) {
        SKPath out = FillPath(Stroke(10, SKStrokeCap::Butt, c.join), corner);
        EXPECT_NEAR(CoveredArea(out, 0.05f), c.area, 0.5) << int(c.join);
    }
    // A sharp turn: the miter limit (4 by default) bevels it; a larger limit keeps the spike.
    SKPath sharp = Svg("M0 0L100 0L0 10");
    SKPaint paint = Stroke(4);
    EXPECT_LT(FillPath(paint, sharp).TightBounds().right, 103);
    paint.SetStrokeMiter(100);
    EXPECT_GT(FillPath(paint, sharp).TightBounds().right, 130);
}

TEST(StrokeTests, ClosedContoursJoinWhereTheyClose) {
    SKPath triangle = Svg("M0 0L100 0L50 80Z");
    SKPath open = Svg("M0 0L100 0L50 80L0 0");
    SKPath closedOut = FillPath(Stroke(6, SKStrokeCap::Round), triangle);
    SKPath openOut = FillPath(Stroke(6, SKStrokeCap::Round), open);
    // Closed: a miter at (0, 0); open: round caps there instead.
    EXPECT_TRUE(closedOut.Contains(-4, -2.9f));
    EXPECT_FALSE(openOut.Contains(-4, -2.9f));
    EXPECT_FALSE(closedOut.Contains(50, 30));
}

TEST(StrokeTests, CurvesStayCurves) {
    SKPath circle;
    circle.AddCircle(50, 50, 50);
    SKPath ring = FillPath(Stroke(10), circle);
    // Quads within a quarter unit of the true offsets: the area within half a percent.
    EXPECT_NEAR(CoveredArea(ring, 0.1f), M_PI * (55 * 55 - 45 * 45), 16);
    EXPECT_TRUE(HasFlag(ring.SegmentMasks(), SKPathSegmentMask::Quad));
    EXPECT_LT(ring.PointCount(), 200);
    EXPECT_FALSE(ring.Contains(50, 50));
    EXPECT_TRUE(ring.Contains(50, 2));

    // A gentle cubic: the band is about its length times the width.
    SKPath cubic = Svg("M0 0C30 20 70 20 100 0");
    SKPath band = FillPath(Stroke(4), cubic);
    EXPECT_TRUE(HasFlag(band.SegmentMasks(), SKPathSegmentMask::Quad));
    EXPECT_NEAR(CoveredArea(band, 0.05f), 4 * SKPathMeasure(cubic, false, 16).Length(), 2);
    EXPECT_TRUE(band.Contains(50, 15 + 1.9f));
    EXPECT_FALSE(band.Contains(50, 15 + 2.2f));
    EXPECT_FALSE(band.Contains(50, 15 - 2.2f));
}

TEST(StrokeTests, OffsetCurvesStayWithinTolerance) {
    // Every outline point of a stroked curve lies half the width from the curve (within the tolerance).
    SKPath curve = Svg("M0 0C40 -60 120 60 160 0Q200 -40 240 0");
    SKPath out = FillPath(Stroke(20, SKStrokeCap::Butt, SKStrokeJoin::Round), curve);
    SKPathMeasure probe(curve);
    auto distanceToCurve = [&](SKPoint p) {
        float best = 1e9f;
        for (float d = 0; d <= probe.Length(); d += 0.25f)
            best = std::min(best, SKPoint::Distance(p, probe.GetPosition(d)));
        return best;
    };
    SKPath::Iterator it = out.CreateIterator(false);
    SKPoint pts[4];
    int checked = 0;
    for (SKPathVerb v; (v = it.Next(pts)) != SKPathVerb::Done;) {
        if (v != SKPathVerb::Quad) continue;
        SKPoint mid = pts[0] * 0.25f + pts[1] * 0.5f + pts[2] * 0.25f;
        EXPECT_NEAR(distanceToCurve(mid), 10, 0.35f) << mid.x << "," << mid.y;
        ++checked;
    }
    EXPECT_GT(checked, 8);
}

TEST(StrokeTests, RoundStrokesCoverExactlyThePointsNearThePath) {
    // With round caps and joins the stroke is every point within half the width of the path: check
    // points on a grid, away from the boundary, against their distance to a fine polyline of the path.
    const char* cases[] = {
        "M0 0C100 100 0 100 100 0", // cusp
        "M10 10C90 10 10 90 90 90", // inflection
        "M0 50Q50 -50 100 50",      // tight turn
        "M10 50C10 0 90 0 90 50C90 100 10 100 10 50Z",
        "M20 80L50 10L80 80", // sharp corner
    };
    for (float r : {6.0f, 20.0f}) {
        for (const char* svg : cases) {
            SKPath src = Svg(svg);
            SKPath out = FillPath(Stroke(2 * r, SKStrokeCap::Round, SKStrokeJoin::Round), src);
            std::vector<SKPoint> poly;
            SKPathMeasure m(src, false, 20);
            for (float d = 0; d < m.Length(); d += 0.2f) poly.push_back(m.GetPosition(d));
            poly.push_back(m.GetPosition(m.Length()));
            auto distance = [&](SKPoint p) {
                float best = 1e9f;
                for (size_t i = 0; i + 1 < poly.size(); ++i) {
                    SKPoint a = poly[i], ab = poly[i + 1] - a;
                    float len2 = ab.LengthSquared();
                    float t = len2 > 0 ? std::clamp(SKPoint::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
                    best = std::min(best, SKPoint::Distance(p, a + ab * t));
                }
                return best;
            };
            SKRect b = src.Bounds();
            int wrong = 0;
            for (float y = b.top - r - 2; y <= b.bottom + r + 2; y += 1.3f) {
                for (float x = b.left - r - 2; x <= b.right + r + 2; x += 1.3f) {
                    float d = distance({x, y});
                    if (std::fabs(d - r) < 0.4f) continue;
                    if (out.Contains(x, y) != (d < r)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << svg << " radius " << r;
        }
    }
}

TEST(StrokeTests, DegenerateInput) {
    SKPath dot = Svg("M10 10L10 10");
    EXPECT_NEAR(CoveredArea(FillPath(Stroke(10, SKStrokeCap::Round), dot), 0.05f), M_PI * 25, 0.3);
    EXPECT_NEAR(CoveredArea(FillPath(Stroke(10, SKStrokeCap::Square), dot), 0.05f), 100, 0.3);
    EXPECT_TRUE(FillPath(Stroke(10), dot).IsEmpty());
    // A lone move closed is a dot as well; a lone move is nothing.
    EXPECT_NEAR(CoveredArea(FillPath(Stroke(10, SKStrokeCap::Round), Svg("M10 10Z")), 0.05f), M_PI * 25, 0.3);
    EXPECT_TRUE(FillPath(Stroke(10, SKStrokeCap::Round), Svg("M10 10")).IsEmpty());

    // Coincident points inside a polyline change nothing.
    SKPath repeated = Svg("M0 0L50 0L50 0L50 0L100 0");
    EXPECT_NEAR(CoveredArea(FillPath(Stroke(10), repeated), 0.05f), 1000, 0.5);

    // Curves whose points are all on one line are stroked as lines, turning back with round ends.
    SKPath straightCubic = Svg("M0 0C100 0 100 0 50 0");
    SKPath out = FillPath(Stroke(10), straightCubic);
    EXPECT_FALSE(HasFlag(out.SegmentMasks(), SKPathSegmentMask::Quad));
    EXPECT_TRUE(out.Contains(86, 0)); // the curve reaches x ≈ 82.8 before turning back
    EXPECT_FALSE(out.Contains(89, 0));
    EXPECT_FALSE(out.Contains(-1, 0));

    // A cusp: the outline stays finite and covers the cusp point with a round patch.
    SKPath cusp = Svg("M0 0C100 100 0 100 100 0");
    SKPath cuspOut = FillPath(Stroke(10), cusp);
    EXPECT_TRUE(cuspOut.IsFinite());
    EXPECT_TRUE(cuspOut.Contains(50, 75));
    EXPECT_TRUE(cuspOut.Contains(50, 79));
    EXPECT_TRUE(cuspOut.Contains(10, 10));
}

TEST(StrokeTests, WidthAndStyle) {
    SKPath rect;
    rect.AddRect(SKRect(0, 0, 100, 50));
    SKPath dst;
    // A zero-width stroke is a hairline: nothing to fill.
    EXPECT_FALSE(Stroke(0).GetFillPath(rect, dst));
    EXPECT_FALSE(Stroke(0).GetFillPath(rect).has_value());

    SKPaint fill;
    ASSERT_TRUE(fill.GetFillPath(rect, dst));
    EXPECT_EQ(dst, rect);

    SKPaint strokeAndFill = Stroke(4);
    strokeAndFill.SetStyle(SKPaintStyle::StrokeAndFill);
    SKPath both = FillPath(strokeAndFill, rect);
    EXPECT_NEAR(CoveredArea(both, 0.05f), 104 * 54, 0.3);
    strokeAndFill.SetStrokeWidth(0);
    EXPECT_EQ(FillPath(strokeAndFill, rect), rect); // stroke and fill without width is the fill

    // Stroke and fill of a counter-clockwise concave shape fills its inside too.
    SKPath ccw = Svg("M0 0L0 100L100 100L100 0L50 50Z");
    strokeAndFill.SetStrokeWidth(4);
    SKPath ccwOut = FillPath(strokeAndFill, ccw);
    EXPECT_TRUE(ccwOut.Contains(20, 80));
    EXPECT_FALSE(ccwOut.Contains(50, 20));

    // Opposite windings of a self-crossing shape do not cancel the stroke or each other.
    SKPath bowTie = Svg("M0 0L100 100L100 0L0 100");
    SKPath tieOut = FillPath(strokeAndFill, bowTie);
    for (SKPoint p : {SKPoint(20, 50), SKPoint(80, 50), SKPoint(99.5f, 50), SKPoint(101.5f, 50)})
        EXPECT_TRUE(tieOut.Contains(p.x, p.y)) << p.x;
    EXPECT_FALSE(tieOut.Contains(50, 20));

    // The inverse fill type carries over to the outline.
    SKPath inverse = Svg("M0 0L100 0");
    inverse.SetFillType(SKPathFillType::InverseEvenOdd);
    EXPECT_TRUE(FillPath(Stroke(4), inverse).IsInverseFillType());

    // A larger resolution scale gives finer curves.
    SKPath circle;
    circle.AddCircle(0, 0, 1000);
    SKPath coarse, fine;
    ASSERT_TRUE(Stroke(10).GetFillPath(circle, coarse, 1));
    ASSERT_TRUE(Stroke(10).GetFillPath(circle, fine, 64));
    EXPECT_GT(fine.PointCount(), coarse.PointCount());
}
