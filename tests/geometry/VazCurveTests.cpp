#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/Matrix.h"
#include "geometry/VazCurve.h"
#include "geometry/Vertex.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Paths;

namespace {

// A symmetric hump from (0, 0) to (10, 0): y(t) = 30·t·(1 − t), x(t) = 30t² − 20t³.
const CurveValues Hump({0, 0}, {0, 10}, {10, 10}, {10, 0});
// A straight segment with its handles on its end points.
const CurveValues Line34({0, 0}, {0, 0}, {3, 4}, {3, 4});
// The same line with its handles at the thirds: its speed is constant.
const CurveValues EvenLine34({0, 0}, {1, 4.0 / 3}, {2, 8.0 / 3}, {3, 4});

CurveValues Straight(Point2D a, Point2D b) { return CurveValues(a, a, b, b); }

bool OnCurve(const CurveValues& c, Point2D p) { return VazCurve::GetTimeOf(c, p).has_value(); }

} // namespace

TEST(VazCurveTests, GetValuesPicksHandlesByDirectionAndMaps) {
    Vertex a({0, 0}, {1, 0}, {-1, 0}, 0, CurveMode::Mirrored, true, true);
    Vertex b({10, 0}, {11, 1}, {9, 1}, 0, CurveMode::OnlyTo, false, true);
    EXPECT_EQ(VazCurve::GetValues(a, b), CurveValues({0, 0}, {1, 0}, {9, 1}, {10, 0}));
    // Reversed: a's To and b's From; b has no From, so its point stands in.
    EXPECT_EQ(VazCurve::GetValues(a, b, nullptr, false, true), CurveValues({0, 0}, {-1, 0}, {10, 0}, {10, 0}));
    EXPECT_EQ(VazCurve::GetValues(a, b, nullptr, true), CurveValues({0, 0}, {0, 0}, {10, 0}, {10, 0}));
    Maths::Matrix scale(2, 0, 1, 0, 3, 0);
    EXPECT_EQ(VazCurve::GetValues(a, b, &scale), CurveValues({1, 0}, {3, 0}, {19, 3}, {21, 0}));
}

TEST(VazCurveTests, EvaluateKindsAndRange) {
    try {
        VazCurve::Evaluate(Hump, VazCurve::Point, false, 1.5);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "t");
        EXPECT_NE(std::string(e.what()).find("t must be between 0 and 1"), std::string::npos);
    }
    EXPECT_THROW(VazCurve::Evaluate(Hump, VazCurve::Point, false, -0.1), ArgumentOutOfRangeException);

    CurveValues c({0.5, 0.25}, {1, 3}, {7, 9}, {10.125, 3.75});
    EXPECT_EQ(VazCurve::Evaluate(c, VazCurve::Point, false, 1), c.P3());
    EXPECT_EQ(VazCurve::Evaluate(c, VazCurve::Point, false, 0), c.P0());
    Point2D mid = VazCurve::Evaluate(Hump, VazCurve::Point, false, 0.5);
    EXPECT_DOUBLE_EQ(mid.X, 5);
    EXPECT_DOUBLE_EQ(mid.Y, 7.5);
    Point2D tangent = VazCurve::Evaluate(Hump, VazCurve::Tangent, true, 0.5);
    EXPECT_DOUBLE_EQ(tangent.X, 1);
    EXPECT_DOUBLE_EQ(tangent.Y, 0);
    EXPECT_EQ(VazCurve::Evaluate(Hump, VazCurve::Normal, true, 0.5), Point2D(0, -1));
    // Curvature at the top of the hump: x' = 15, y' = 0, y'' = −60, so k = 15·(−60) / 15³.
    EXPECT_NEAR(VazCurve::Evaluate(Hump, VazCurve::Curvature, false, 0.5).X, -60 / (15.0 * 15), 1e-12);

    // A first handle on P0 gives no derivative at t = 0: the normalised tangent is P2 − P1.
    CurveValues flat({0, 0}, {0, 0}, {3, 4}, {10, 0});
    Point2D start = VazCurve::Evaluate(flat, VazCurve::Tangent, true, 0);
    EXPECT_DOUBLE_EQ(start.X, 0.6);
    EXPECT_DOUBLE_EQ(start.Y, 0.8);
}

TEST(VazCurveTests, SubdivideAndGetPartKeepTheCurve) {
    auto [left, right] = VazCurve::Subdivide(Hump, 0.5);
    EXPECT_EQ(left.P0(), Hump.P0());
    EXPECT_EQ(left.P3(), Point2D(5, 7.5));
    EXPECT_EQ(right.P0(), left.P3());
    EXPECT_EQ(right.P3(), Hump.P3());
    EXPECT_EQ(left.P1(), Point2D(0, 5));

    CurveValues part = VazCurve::GetPart(Hump, 0.25, 0.75);
    EXPECT_EQ(part.P0(), VazCurve::Evaluate(Hump, VazCurve::Point, false, 0.25));
    EXPECT_EQ(part.P3(), VazCurve::Evaluate(Hump, VazCurve::Point, false, 0.75));
    Point2D inside = VazCurve::Evaluate(part, VazCurve::Point, false, 0.5);
    EXPECT_NEAR(inside.X, 5, 1e-12);
    EXPECT_NEAR(inside.Y, 7.5, 1e-12);
    CurveValues reversed = VazCurve::GetPart(Hump, 0.75, 0.25);
    EXPECT_EQ(reversed.P0(), part.P3());
    EXPECT_EQ(reversed.P1(), part.P2());
}

TEST(VazCurveTests, IsStraight) {
    struct Case {
        CurveValues c;
        bool expected;
    };
    const Case cases[] = {
        {Line34, true},
        {CurveValues({0, 0}, {1, 0}, {9, 0}, {10, 0}), true},     // handles inside, on the chord
        {CurveValues({0, 0}, {12, 0}, {9, 0}, {10, 0}), false},   // first handle beyond the end
        {CurveValues({0, 0}, {-1, 0}, {9, 0}, {10, 0}), false},   // first handle behind the start
        {CurveValues({0, 0}, {1, 0.01}, {9, 0}, {10, 0}), false}, // off the line
        {CurveValues({0, 0}, {1, 1}, {-1, 1}, {0, 0}), false},    // zero chord
        {Hump, false},
    };
    for (const Case& c : cases) EXPECT_EQ(VazCurve::IsStraight(c.c), c.expected) << c.c.X1 << "," << c.c.Y1;
}

TEST(VazCurveTests, LengthsAndTimesAtLength) {
    EXPECT_EQ(VazCurve::GetLength(Line34), 5);
    EXPECT_DOUBLE_EQ(VazCurve::GetLength(EvenLine34), 5);
    EXPECT_DOUBLE_EQ(VazCurve::GetLength(EvenLine34, nullptr, 0.2, 0.6), 2);

    // A quarter circle of radius 100 made with the circle handle factor: close to 50π, and to a fine polyline.
    const double k = 0.5522847498 * 100;
    CurveValues quarter({100, 0}, {100, k}, {k, 100}, {0, 100});
    double polyline = 0;
    for (int i = 0; i < 20000; ++i) {
        Point2D a = VazCurve::Evaluate(quarter, VazCurve::Point, false, i / 20000.0);
        Point2D b = VazCurve::Evaluate(quarter, VazCurve::Point, false, (i + 1) / 20000.0);
        polyline += std::hypot(b.X - a.X, b.Y - a.Y);
    }
    EXPECT_NEAR(VazCurve::GetLength(quarter), polyline, 1e-4);
    EXPECT_NEAR(VazCurve::GetLength(quarter), 50 * std::numbers::pi, 0.05);

    EXPECT_EQ(VazCurve::GetTimeAt(Line34, std::nullopt, 0), 0);
    EXPECT_EQ(VazCurve::GetTimeAt(Line34, 0.3, 0), 0.3);
    EXPECT_EQ(VazCurve::GetTimeAt(Line34, std::nullopt, 6), 0);  // too long: the start time
    EXPECT_EQ(VazCurve::GetTimeAt(Line34, std::nullopt, -6), 1); // backwards from 1
    EXPECT_EQ(VazCurve::GetTimeAt(Line34, std::nullopt, 5), 1);
    EXPECT_NEAR(VazCurve::GetTimeAt(Line34, std::nullopt, 2.5), 0.5, 1e-9);
    EXPECT_NEAR(VazCurve::GetTimeAt(EvenLine34, 0.5, 1), 0.7, 1e-9);
    EXPECT_NEAR(VazCurve::GetTimeAt(EvenLine34, std::nullopt, -1), 0.8, 1e-9);

    for (double offset : {10.0, 40.0, 150.0}) {
        double t = VazCurve::GetTimeAt(quarter, std::nullopt, offset);
        EXPECT_NEAR(VazCurve::GetLength(quarter, nullptr, 0, t), offset, 1e-6) << offset;
        double back = VazCurve::GetTimeAt(quarter, std::nullopt, -offset);
        EXPECT_NEAR(VazCurve::GetLength(quarter, nullptr, back, 1), offset, 1e-6) << offset;
    }
}

TEST(VazCurveTests, GetTimeOf) {
    EXPECT_EQ(VazCurve::GetTimeOf(Hump, {1e-5, 0}), 0.0);
    EXPECT_EQ(VazCurve::GetTimeOf(Hump, {10, 1e-5}), 1.0);
    auto t = VazCurve::GetTimeOf(Hump, {5, 7.5});
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.5, 1e-6);
    EXPECT_FALSE(VazCurve::GetTimeOf(Hump, {5, 7}));
    EXPECT_FALSE(VazCurve::GetTimeOf(Hump, {20, 0}));
}

TEST(VazCurveTests, IntersectionsOfLinesAndCurves) {
    // Two straight segments crossing at (5, 5).
    std::vector<CurveValues> first = {Straight({0, 0}, {10, 10})};
    std::vector<CurveValues> second = {Straight({0, 10}, {10, 0})};
    auto points = VazCurve::GetIntersections(first, &second);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Point2D(5, 5));

    // Segments sharing an end point report it once.
    std::vector<CurveValues> chain = {Straight({0, 0}, {10, 0}), Straight({10, 0}, {10, 10})};
    points = VazCurve::GetIntersections(chain);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Point2D(10, 0));

    // A curve against a line crosses where 30·t·(1 − t) = 3.
    std::vector<CurveValues> hump = {Hump};
    std::vector<CurveValues> line = {Straight({-1, 3}, {11, 3})};
    for (bool swap : {false, true}) {
        points = swap ? VazCurve::GetIntersections(line, &hump) : VazCurve::GetIntersections(hump, &line);
        ASSERT_EQ(points.size(), 2u);
        std::sort(points.begin(), points.end(), [](Point2D a, Point2D b) { return a.X < b.X; });
        for (size_t i = 0; i < 2; ++i) {
            double t = i == 0 ? (1 - std::sqrt(0.6)) / 2 : (1 + std::sqrt(0.6)) / 2;
            EXPECT_NEAR(points[i].X, 30 * t * t - 20 * t * t * t, 1e-6);
            EXPECT_NEAR(points[i].Y, 3, 1e-6);
        }
    }

    // Two curves: every point found lies on both.
    CurveValues wave({-1, 3}, {3, 4.5}, {7, 1.5}, {11, 3});
    std::vector<CurveValues> waves = {wave};
    points = VazCurve::GetIntersections(hump, &waves);
    ASSERT_EQ(points.size(), 2u);
    for (Point2D p : points) {
        EXPECT_TRUE(OnCurve(Hump, p)) << p.ToString();
        EXPECT_TRUE(OnCurve(wave, p)) << p.ToString();
    }

    // First-only stops at the first pair that meets.
    std::vector<CurveValues> both = {wave, Straight({-1, 3}, {11, 3})};
    EXPECT_EQ(VazCurve::GetIntersections(hump, &both, true).size(), 2u); // the whole first pair's points
    EXPECT_EQ(VazCurve::GetIntersections(hump, &both, false).size(), 4u);
}

TEST(VazCurveTests, AListIsNeverIntersectedWithItsOwnSegments) {
    // A loop crosses itself, but a segment is never tested against itself.
    std::vector<CurveValues> loop = {CurveValues({0, 0}, {20, 10}, {-10, 10}, {10, 0})};
    EXPECT_TRUE(VazCurve::GetIntersections(loop).empty());
    std::vector<CurveValues> copies = {Hump, Hump};
    EXPECT_FALSE(VazCurve::GetIntersections(copies).empty());
}

TEST(VazCurveTests, OverlapsReportWhereTheSegmentsReallyOverlap) {
    auto pairs = VazCurve::GetOverlaps(Straight({0, 0}, {10, 0}), Straight({5, 0}, {15, 0}));
    ASSERT_TRUE(pairs);
    EXPECT_NEAR((*pairs)[0].first, 0.5, 1e-9);
    EXPECT_NEAR((*pairs)[0].second, 0, 1e-9);
    EXPECT_NEAR((*pairs)[1].first, 1, 1e-9);
    EXPECT_NEAR((*pairs)[1].second, 0.5, 1e-9);

    std::vector<CurveValues> a = {Straight({0, 0}, {10, 0})};
    std::vector<CurveValues> b = {Straight({5, 0}, {15, 0})};
    auto points = VazCurve::GetIntersections(a, &b);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Point2D(5, 0));
    EXPECT_EQ(points[1], Point2D(10, 0));

    // A curve and its second half overlap from the middle to the end.
    CurveValues half = VazCurve::GetPart(Hump, 0.5, 1);
    auto curved = VazCurve::GetOverlaps(Hump, half);
    ASSERT_TRUE(curved);
    EXPECT_NEAR((*curved)[0].first, 0.5, 1e-6);
    EXPECT_NEAR((*curved)[1].first, 1, 1e-6);

    // Collinear but apart, or parallel: no overlap.
    EXPECT_FALSE(VazCurve::GetOverlaps(Straight({0, 0}, {10, 0}), Straight({20, 0}, {30, 0})));
    EXPECT_FALSE(VazCurve::GetOverlaps(Straight({0, 0}, {10, 0}), Straight({0, 1}, {10, 1})));
    EXPECT_FALSE(VazCurve::GetOverlaps(Hump, Straight({0, 0}, {10, 0})));
}
