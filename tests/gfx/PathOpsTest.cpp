#include "gfx/PathOps.h"
#include "gfx/SKOpBuilder.h"
#include "gfx/SKPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include "gfx/TestPaths.h"

using namespace gfx;

using gfx::testing::Rect;

namespace {

SKPath Circle(float x, float y, float r, SKPathDirection dir = SKPathDirection::Clockwise) {
    SKPath p;
    p.AddCircle(x, y, r, dir);
    return p;
}

SKPath Parse(const char* d, SKPathFillType fill = SKPathFillType::Winding) {
    SKPath p = SKPath::ParseSvgPathData(d).value();
    p.SetFillType(fill);
    return p;
}

SKPath DoOp(const SKPath& a, const SKPath& b, SKPathOp op) {
    SKPath r;
    EXPECT_TRUE(Op(a, b, op, r));
    return r;
}

// Same filled area, judged on a grid of sample points that avoids whole and half coordinates.
void ExpectSameArea(const SKPath& expected, const SKPath& actual, float from, float to) {
    int differ = 0;
    for (float y = from + 0.37f; y < to; y += 1.1f)
        for (float x = from + 0.29f; x < to; x += 1.1f)
            if (expected.Contains(x, y) != actual.Contains(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
}

void ExpectBounds(const SKRect& b, float l, float t, float r, float bottom) {
    EXPECT_NEAR(b.left, l, 1e-3);
    EXPECT_NEAR(b.top, t, 1e-3);
    EXPECT_NEAR(b.right, r, 1e-3);
    EXPECT_NEAR(b.bottom, bottom, 1e-3);
}

int CountVerbs(const SKPath& p, SKPathVerb verb) {
    int n = 0;
    for (SKPathVerb v : p.Verbs()) n += v == verb;
    return n;
}

} // namespace

TEST(PathOpsTest, OverlappingSquaresForEachOperation) {
    struct Case {
        SKPathOp op;
        SKRect bounds;
        bool inA, inB, inBoth;
    };
    const Case cases[] = {
        {SKPathOp::Union, {0, 0, 150, 150}, true, true, true},
        {SKPathOp::Intersect, {50, 50, 100, 100}, false, false, true},
        {SKPathOp::Difference, {0, 0, 100, 100}, true, false, false},
        {SKPathOp::ReverseDifference, {50, 50, 150, 150}, false, true, false},
        {SKPathOp::Xor, {0, 0, 150, 150}, true, true, false},
    };
    SKPath a = Rect(0, 0, 100, 100), b = Rect(50, 50, 150, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        SKPath r = DoOp(a, b, c.op);
        EXPECT_EQ(r.FillType(), SKPathFillType::EvenOdd);
        EXPECT_EQ(r.Contains(25, 25), c.inA);
        EXPECT_EQ(r.Contains(125, 125), c.inB);
        EXPECT_EQ(r.Contains(75, 75), c.inBoth);
        EXPECT_FALSE(r.Contains(125, 25));
        EXPECT_FALSE(r.Contains(25, 125));
        ExpectBounds(r.TightBounds(), c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
    }
}

TEST(PathOpsTest, SharedEdgesMergeAndCancel) {
    SKPath a = Rect(0, 0, 100, 100), right = Rect(100, 0, 200, 100);
    SKRect r;
    // The shared side disappears and the collinear sides join: one plain rectangle.
    SKPath u = DoOp(a, right, SKPathOp::Union);
    ASSERT_TRUE(u.IsRect(&r));
    ExpectBounds(r, 0, 0, 200, 100);
    EXPECT_TRUE(DoOp(a, right, SKPathOp::Intersect).IsEmpty());
    ASSERT_TRUE(DoOp(a, right, SKPathOp::Difference).IsRect(&r));
    ExpectBounds(r, 0, 0, 100, 100);

    // Partly shared side and a T-junction.
    SKPath partial = DoOp(a, Rect(100, 50, 200, 150), SKPathOp::Union);
    EXPECT_EQ(partial.ContourCount(), 1);
    EXPECT_TRUE(partial.Contains(150, 120));
    EXPECT_FALSE(partial.Contains(150, 25));

    // Squares touching at a corner stay two contours.
    SKPath corner = DoOp(a, Rect(100, 100, 200, 200), SKPathOp::Union);
    EXPECT_EQ(corner.ContourCount(), 2);
    EXPECT_TRUE(DoOp(a, Rect(100, 100, 200, 200), SKPathOp::Intersect).IsEmpty());
}

TEST(PathOpsTest, IdenticalAndReversedOperands) {
    for (SKPathDirection dir : {SKPathDirection::Clockwise, SKPathDirection::CounterClockwise}) {
        for (bool circle : {false, true}) {
            SCOPED_TRACE(circle ? "circle" : "square");
            SKPath a = circle ? Circle(50, 50, 50) : Rect(0, 0, 100, 100);
            SKPath b = circle ? Circle(50, 50, 50, dir) : Rect(0, 0, 100, 100, dir);
            SKPath u = DoOp(a, b, SKPathOp::Union), i = DoOp(a, b, SKPathOp::Intersect);
            ExpectSameArea(a, u, -10, 110);
            ExpectSameArea(a, i, -10, 110);
            EXPECT_EQ(u.ContourCount(), 1);
            EXPECT_TRUE(DoOp(a, b, SKPathOp::Difference).IsEmpty());
            EXPECT_TRUE(DoOp(a, b, SKPathOp::Xor).IsEmpty());
        }
    }
    // A shape and its reverse in one path cancel under the non-zero rule.
    SKPath both = Rect(0, 0, 100, 100);
    both.AddPath(Rect(0, 0, 100, 100, SKPathDirection::CounterClockwise));
    SKPath simple;
    ASSERT_TRUE(Simplify(both, simple));
    EXPECT_TRUE(simple.IsEmpty());
}

TEST(PathOpsTest, CircleInscribedInSquare) {
    SKPath square = Rect(0, 0, 100, 100), circle = Circle(50, 50, 50);
    SKPath corners = DoOp(square, circle, SKPathOp::Difference);
    EXPECT_EQ(corners.ContourCount(), 4);
    EXPECT_TRUE(corners.Contains(2, 2));
    EXPECT_FALSE(corners.Contains(50, 50));
    EXPECT_FALSE(corners.Contains(50, 1));

    SKPath inside = DoOp(square, circle, SKPathOp::Intersect);
    EXPECT_EQ(inside.ContourCount(), 1);
    EXPECT_EQ(CountVerbs(inside, SKPathVerb::Line), 0);
    EXPECT_LE(inside.VerbCount(), 6);
    ExpectSameArea(circle, inside, -10, 110);

    SKRect r;
    ASSERT_TRUE(DoOp(square, circle, SKPathOp::Union).IsRect(&r));
    ExpectBounds(r, 0, 0, 100, 100);
}

TEST(PathOpsTest, CurvedInputKeepsFewSegments) {
    // Conic circles (as AddCircle makes them) and cubic circles.
    SKPath conicUnion = DoOp(Circle(50, 50, 50), Circle(110, 50, 50), SKPathOp::Union);
    EXPECT_EQ(conicUnion.ContourCount(), 1);
    EXPECT_EQ(CountVerbs(conicUnion, SKPathVerb::Line), 0);
    EXPECT_LE(conicUnion.VerbCount(), 12);
    EXPECT_TRUE(conicUnion.Contains(80, 50));
    EXPECT_FALSE(conicUnion.Contains(80, 8));

    const char* cubicA =
        "M100 50C100 77.6 77.6 100 50 100C22.4 100 0 77.6 0 50C0 22.4 22.4 0 50 0C77.6 0 100 22.4 100 50Z";
    const char* cubicB =
        "M160 50C160 77.6 137.6 100 110 100C82.4 100 60 77.6 60 50C60 22.4 82.4 0 110 0C137.6 0 160 22.4 160 50Z";
    SKPath cubicUnion = DoOp(Parse(cubicA), Parse(cubicB), SKPathOp::Union);
    EXPECT_EQ(CountVerbs(cubicUnion, SKPathVerb::Line), 0);
    EXPECT_LE(cubicUnion.VerbCount(), 12);
    SKPath lens = DoOp(Parse(cubicA), Parse(cubicB), SKPathOp::Intersect);
    EXPECT_EQ(CountVerbs(lens, SKPathVerb::Cubic), 4); // two arcs of each circle
    // The lens corners lie where the circles cross (the cubics deviate from true circles slightly).
    SKRect b = lens.TightBounds();
    EXPECT_NEAR(b.top, 10, 0.02);
    EXPECT_NEAR(b.bottom, 90, 0.02);
    EXPECT_NEAR(b.left, 60, 1e-3);
    EXPECT_NEAR(b.right, 100, 1e-3);
}

TEST(PathOpsTest, FillRulesOfSelfIntersectingInput) {
    const char* pentagram = "M50 0L79.4 90.5L2.4 34.5L97.6 34.5L20.6 90.5Z";
    SKPath box = Rect(-10, -10, 110, 110);
    SKPath nonZero = DoOp(Parse(pentagram), box, SKPathOp::Intersect);
    SKPath evenOdd = DoOp(Parse(pentagram, SKPathFillType::EvenOdd), box, SKPathOp::Intersect);
    EXPECT_TRUE(nonZero.Contains(50, 50));
    EXPECT_FALSE(evenOdd.Contains(50, 50));
    EXPECT_TRUE(evenOdd.Contains(50, 20));

    SKPath bowtie;
    ASSERT_TRUE(Simplify(Parse("M0 0L100 100L100 0L0 100Z"), bowtie));
    EXPECT_EQ(bowtie.ContourCount(), 2);
    EXPECT_TRUE(bowtie.Contains(90, 50));
    EXPECT_FALSE(bowtie.Contains(50, 90));

    // An inverse operand: everything outside b.
    SKPath outside = Rect(50, 50, 150, 150);
    outside.SetFillType(SKPathFillType::InverseWinding);
    ExpectSameArea(DoOp(Rect(0, 0, 100, 100), Rect(50, 50, 150, 150), SKPathOp::Difference),
                   DoOp(Rect(0, 0, 100, 100), outside, SKPathOp::Intersect), -10, 160);
    SKPath inverse = DoOp(outside, Rect(0, 0, 10, 10), SKPathOp::Union);
    EXPECT_EQ(inverse.FillType(), SKPathFillType::InverseEvenOdd);
    EXPECT_TRUE(inverse.Contains(500, 500));
    EXPECT_FALSE(inverse.Contains(100, 100));
}

TEST(PathOpsTest, NearCoincidentAndLargeCoordinates) {
    SKPath a = Rect(0, 0, 100, 100);
    SKPath nearly = DoOp(a, Rect(0.001f, 0.001f, 100.001f, 100.001f), SKPathOp::Union);
    ExpectBounds(nearly.TightBounds(), 0, 0, 100.001f, 100.001f);
    EXPECT_TRUE(DoOp(a, Rect(100.001f, 0, 200, 100), SKPathOp::Intersect).IsEmpty());
    EXPECT_EQ(DoOp(a, Rect(100.001f, 0, 200, 100), SKPathOp::Union).ContourCount(), 2);

    SKPath big = DoOp(Rect(1e6f, 1e6f, 1e6f + 100, 1e6f + 100), Rect(1e6f + 50, 1e6f + 50, 1e6f + 150, 1e6f + 150),
                      SKPathOp::Intersect);
    SKRect r;
    ASSERT_TRUE(big.IsRect(&r));
    ExpectBounds(r, 1e6f + 50, 1e6f + 50, 1e6f + 100, 1e6f + 100);
}

TEST(PathOpsTest, OpBuilderMatchesSequentialOperations) {
    SKPath star = Parse("M60 0L75 45L120 45L85 75L100 120L60 90L20 120L35 75L0 45L45 45Z");
    struct Step {
        SKPath path;
        SKPathOp op;
    };
    const std::vector<std::vector<Step>> scripts = {
        {{Rect(0, 0, 80, 80), SKPathOp::Union},
         {Circle(70, 70, 40), SKPathOp::Union},
         {star, SKPathOp::Xor},
         {Rect(30, 30, 50, 50), SKPathOp::Difference}},
        {{Circle(50, 50, 30), SKPathOp::Union},
         {Circle(80, 50, 30), SKPathOp::Union},
         {Circle(65, 80, 30), SKPathOp::Union},
         {Rect(0, 0, 120, 40), SKPathOp::Intersect},
         {Circle(60, 60, 5), SKPathOp::Union}},
        // A first operand subtracted from nothing leaves nothing.
        {{Rect(0, 0, 50, 50), SKPathOp::Difference}, {Rect(20, 20, 80, 80), SKPathOp::Union}},
    };
    for (const auto& script : scripts) {
        SKOpBuilder builder;
        SKPath sequential;
        for (const Step& s : script) {
            builder.Add(s.path, s.op);
            ASSERT_TRUE(Op(sequential, s.path, s.op, sequential));
        }
        SKPath built;
        ASSERT_TRUE(builder.Resolve(built));
        ExpectSameArea(sequential, built, -10, 130);
    }
    // Unions of many shapes resolve in one pass; the result matches unions one by one.
    SKOpBuilder many;
    SKPath chain;
    for (int i = 0; i < 20; ++i) {
        SKPath c = Circle(20 + i * 6.f, 50 + (i % 3) * 7.f, 12,
                          i % 2 ? SKPathDirection::Clockwise : SKPathDirection::CounterClockwise);
        many.Add(c, SKPathOp::Union);
        ASSERT_TRUE(Op(chain, c, SKPathOp::Union, chain));
    }
    SKPath built;
    ASSERT_TRUE(many.Resolve(built));
    ExpectSameArea(chain, built, 0, 160);
    EXPECT_EQ(built.ContourCount(), 1);
    EXPECT_EQ(CountVerbs(built, SKPathVerb::Line), 0);
}

TEST(PathOpsTest, NonFiniteInputFailsAndLeavesResult) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float v : values) {
        SKPath bad;
        bad.MoveTo(0, 0);
        bad.LineTo(v, 10);
        bad.LineTo(10, 10);
        bad.Close();
        SKPath result = Rect(1, 2, 3, 4), before = result;
        EXPECT_FALSE(Op(bad, Rect(0, 0, 10, 10), SKPathOp::Union, result));
        EXPECT_FALSE(Op(Rect(0, 0, 10, 10), bad, SKPathOp::Intersect, result));
        EXPECT_FALSE(Simplify(bad, result));
        EXPECT_TRUE(result == before);

        SKOpBuilder builder;
        builder.Add(Rect(0, 0, 10, 10), SKPathOp::Union);
        builder.Add(bad, SKPathOp::Union);
        EXPECT_FALSE(builder.Resolve(result));
        EXPECT_TRUE(result == before);
    }
    // Empty operands are no failure.
    SKPath r;
    EXPECT_TRUE(Op(SKPath(), SKPath(), SKPathOp::Union, r));
    EXPECT_TRUE(r.IsEmpty());
    ASSERT_TRUE(Op(SKPath(), Rect(0, 0, 10, 10), SKPathOp::Union, r));
    EXPECT_TRUE(r.Contains(5, 5));
}

// Polygons on a coarse grid are full of the cases that break boolean engines: shared and collinear
// edges, vertices on edges, repeated points, spikes and self-crossings. Every result must agree with
// the operation applied point by point.
TEST(PathOpsTest, GridPolygonsAgreeWithPointSampling) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> coord(0, 6), count(3, 9), pick(0, 4);
    auto polygon = [&] {
        SKPath p;
        int n = count(rng);
        for (int c = 0; c < 1 + (pick(rng) == 0); ++c) {
            p.MoveTo(static_cast<float>(coord(rng)), static_cast<float>(coord(rng)));
            for (int i = 1; i < n; ++i) p.LineTo(static_cast<float>(coord(rng)), static_cast<float>(coord(rng)));
            p.Close();
        }
        p.SetFillType(pick(rng) < 2 ? SKPathFillType::EvenOdd : SKPathFillType::Winding);
        return p;
    };
    const SKPathOp ops[] = {SKPathOp::Difference, SKPathOp::Intersect, SKPathOp::Union, SKPathOp::Xor,
                            SKPathOp::ReverseDifference};
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
        SKPath a = polygon(), b = polygon();
        SKPathOp op = ops[round % 5];
        SKPath r;
        ASSERT_TRUE(Op(a, b, op, r));
        for (float y = -0.5f + 0.3183f; y < 7; y += 0.25f)
            for (float x = -0.5f + 0.7071f; x < 7; x += 0.25f) {
                bool ia = a.Contains(x, y), ib = b.Contains(x, y);
                bool want = op == SKPathOp::Difference  ? ia && !ib
                            : op == SKPathOp::Intersect ? ia && ib
                            : op == SKPathOp::Union     ? ia || ib
                            : op == SKPathOp::Xor       ? ia != ib
                                                        : ib && !ia;
                if (r.Contains(x, y) != want) ++wrong;
            }
    }
    EXPECT_EQ(wrong, 0);
}

// Circles and squares on a grid: tangent, inscribed, identical and concentric ones come up often.
// Sample points closer than 0.05 to a circle are left out (the curves are compared, not their chords).
TEST(PathOpsTest, GridCirclesAgreeWithPointSampling) {
    std::mt19937 rng(4321);
    std::uniform_int_distribution<int> coord(2, 8), radius(1, 4), pick(0, 3);
    struct Circle {
        float x, y, r;
    };
    auto shape = [&](std::vector<Circle>& circles) {
        SKPath p;
        for (int c = 0; c < 1 + (pick(rng) == 0); ++c) {
            float x = static_cast<float>(coord(rng)), y = static_cast<float>(coord(rng)),
                  r = static_cast<float>(radius(rng));
            auto dir = pick(rng) < 2 ? SKPathDirection::Clockwise : SKPathDirection::CounterClockwise;
            if (pick(rng) == 0)
                p.AddRect(SKRect(x - r, y - r, x + r, y + r), dir);
            else {
                p.AddCircle(x, y, r, dir);
                circles.push_back({x, y, r});
            }
        }
        p.SetFillType(pick(rng) < 2 ? SKPathFillType::EvenOdd : SKPathFillType::Winding);
        return p;
    };
    const SKPathOp ops[] = {SKPathOp::Difference, SKPathOp::Intersect, SKPathOp::Union, SKPathOp::Xor};
    int wrong = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<Circle> circles;
        SKPath a = shape(circles), b = shape(circles);
        SKPathOp op = ops[round % 4];
        SKPath r;
        ASSERT_TRUE(Op(a, b, op, r));
        for (float y = 0.3183f - 3; y < 13; y += 0.37f)
            for (float x = 0.7071f - 3; x < 13; x += 0.37f) {
                bool nearCurve = false;
                for (const Circle& c : circles)
                    nearCurve = nearCurve || std::abs(std::hypot(x - c.x, y - c.y) - c.r) < 0.05f;
                if (nearCurve) continue;
                bool ia = a.Contains(x, y), ib = b.Contains(x, y);
                bool want = op == SKPathOp::Difference  ? ia && !ib
                            : op == SKPathOp::Intersect ? ia && ib
                            : op == SKPathOp::Union     ? ia || ib
                                                        : ia != ib;
                if (r.Contains(x, y) != want) ++wrong;
            }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PathOpsMembers, ForwardToTheFreeFunctions) {
    gfx::SKPath a, b, viaMember, viaFunction;
    a.AddRect(gfx::SKRect{0, 0, 100, 100});
    b.AddRect(gfx::SKRect{50, 50, 150, 150});
    ASSERT_TRUE(a.Op(b, gfx::SKPathOp::Union, viaMember));
    ASSERT_TRUE(gfx::Op(a, b, gfx::SKPathOp::Union, viaFunction));
    EXPECT_EQ(viaMember.ToSvgPathData(), viaFunction.ToSvgPathData());
    gfx::SKPath simplified;
    ASSERT_TRUE(viaMember.Simplify(simplified));
    EXPECT_TRUE(simplified.Contains(120, 120));
    EXPECT_FALSE(simplified.Contains(120, 20));
}

// Curves that nothing else comes near are flattened coarsely inside the engine; the result must still
// follow them (points a third of a unit either side of every curve), as well as the curves that cross.
TEST(PathOpsTest, CurvesAwayFromTheOtherOperandKeepTheirShape) {
    SKPath a = Circle(0, 0, 100);
    a.AddCircle(300, 0, 50);
    const SKPath b = Rect(90, -10, 130, 10);
    struct Ring {
        float x, y, r;
    };
    const Ring rings[] = {{0, 0, 100}, {300, 0, 50}};
    for (SKPathOp op : {SKPathOp::Difference, SKPathOp::Intersect, SKPathOp::Union, SKPathOp::Xor}) {
        SKPath r = DoOp(a, b, op);
        int wrong = 0;
        for (const Ring& ring : rings)
            for (float radius : {ring.r - 0.3f, ring.r + 0.3f})
                for (int step = 0; step < 720; ++step) {
                    const double angle = step * M_PI / 360;
                    const float x = ring.x + radius * float(std::cos(angle)),
                                y = ring.y + radius * float(std::sin(angle));
                    if (std::abs(x - 90) < 0.5f || std::abs(x - 130) < 0.5f || std::abs(std::abs(y) - 10) < 0.5f)
                        continue; // on the square's sides
                    const bool ia = a.Contains(x, y), ib = b.Contains(x, y);
                    const bool want = op == SKPathOp::Difference  ? ia && !ib
                                      : op == SKPathOp::Intersect ? ia && ib
                                      : op == SKPathOp::Union     ? ia || ib
                                                                  : ia != ib;
                    wrong += r.Contains(x, y) != want;
                }
        EXPECT_EQ(wrong, 0) << "operation " << int(op);
    }
}
