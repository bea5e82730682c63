#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/Matrix.h"
#include "geometry/VazLine.h"
#include "geometry/VazRect.h"
#include "geometry/Vector2Extensions.h"

using Ostrel::Vector2;
using Ostrel::Maths::Matrix;
using Ostrel::Maths::VazLine;
using Ostrel::Maths::VazRect;
using Ostrel::Maths::Vector2Extensions;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

} // namespace

TEST(Vector2ExtensionsTest, LineIntersect) {
    auto hit = Vector2Extensions::LineIntersect({0, 0}, {10, 0}, {5, -5}, {5, 5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, Vector2(5, 0));
    EXPECT_FALSE(Vector2Extensions::LineIntersect({0, 0}, {10, 0}, {10, -5}, {10, 5})); // at the far end
    EXPECT_FALSE(Vector2Extensions::LineIntersect({0, 0}, {10, 0}, {0, 5}, {10, 5}));   // parallel
    EXPECT_FALSE(Vector2Extensions::LineIntersect({0, 0}, {10, 0}, {12, -5}, {12, 5})); // misses
    auto atStart = Vector2Extensions::LineIntersect({0, 0}, {10, 0}, {0, -5}, {0, 5});
    ASSERT_TRUE(atStart); // the near end is included
    EXPECT_EQ(*atStart, Vector2(0, 0));
}

TEST(Vector2ExtensionsTest, VectorWithLineIntersectExtendsTheLine) {
    Vector2 result(9, 9);
    EXPECT_TRUE(Vector2Extensions::VectorWithLineIntersect(result, {0, 0}, {1, 0}, {5, -5}, {5, 5}));
    EXPECT_EQ(result, Vector2(5, 0));
    EXPECT_FALSE(Vector2Extensions::VectorWithLineIntersect(result, {0, 0}, {1, 0}, {5, 1}, {5, 5}));
    EXPECT_EQ(result, Vector2(0, 0));
    EXPECT_FALSE(Vector2Extensions::VectorWithLineIntersect(result, {0, 0}, {1, 0}, {0, 0}, {5, 0})); // collinear
    // Behind a, and rounded to two decimals.
    EXPECT_TRUE(Vector2Extensions::VectorWithLineIntersect(result, {0, 0}, {3, 1}, {-1, -5}, {-1, 5}));
    EXPECT_EQ(result, Vector2(-1, -0.33f));
}

TEST(Vector2ExtensionsTest, NearestPoints) {
    Vector2 p(3.00005f, 20);
    EXPECT_EQ(Vector2Extensions::NearestPointOnLine({3, 0}, {3, 10}, p), p);
    ExpectNear(Vector2Extensions::NearestPointOnLine({0, 0}, {10, 10}, {0, 10}), {5, 5});

    struct Case {
        bool WithEnd;
        Vector2 P;
        Vector2 Result;
    };
    const Case cases[] = {
        {true, {15, 3}, {10, 0}},  {true, {-4, 3}, {0, 0}},   {true, {4, 3}, {4, 0}},
        {false, {15, 3}, {15, 0}}, {false, {-4, -3}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector2Extensions::NearestPointOnFiniteLine(c.WithEnd, {0, 0}, {10, 0}, c.P), c.Result)
            << c.WithEnd << " " << c.P.X << "," << c.P.Y;
    // A segment going up and left.
    EXPECT_EQ(Vector2Extensions::NearestPointOnFiniteLine(true, {10, 10}, {0, 0}, {-3, -2}), Vector2(0, 0));
    EXPECT_EQ(Vector2Extensions::NearestPointOnFiniteLine(true, {10, 10}, {0, 0}, {12, 13}), Vector2(10, 10));
}

TEST(Vector2ExtensionsTest, CheckEdgeValuesByQuadrant) {
    struct Case {
        Vector2 A, B, P, Result;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {12, 0}, {10, 0}},       // right: past b
        {{0, 10}, {0, 0}, {0, -1}, {0, 0}},        // up (counted left-up): past b
        {{0, 10}, {0, 0}, {0, 11}, {0, 10}},       // before a
        {{10, 0}, {0, 0}, {-1, 0}, {0, 0}},        // left (counted left-down)
        {{0, 0}, {10, -10}, {11, -11}, {10, -10}}, // right-up
        {{0, 0}, {10, 0}, {5, 1}, {5, 1}},         {{NAN, 0}, {10, 0}, {12, 0}, {12, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector2Extensions::CheckEdgeValues(true, c.A, c.B, c.P), c.Result) << c.P.X << "," << c.P.Y;
    EXPECT_EQ(Vector2Extensions::CheckEdgeValues(false, {0, 0}, {10, 0}, {12, 0}), Vector2(12, 0));
}

TEST(Vector2ExtensionsTest, SmallHelpers) {
    EXPECT_EQ(Vector2Extensions::Normalize({0, 0}), Vector2(0, 0));
    EXPECT_EQ(Vector2Extensions::Normalize({3, 4}), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2Extensions::Normalize({3, 4}, 10), Vector2(6, 8));
    EXPECT_EQ(Vector2Extensions::Normalize({1e-6f, 0}, 10), Vector2(0, 0));
    EXPECT_EQ(Vector2Extensions::Avg({}), Vector2(0, 0));
    const std::vector<Vector2> points{{0, 0}, {4, 2}, {2, 4}};
    EXPECT_EQ(Vector2Extensions::Avg(points), Vector2(2, 2));
    EXPECT_TRUE(Vector2Extensions::AlmostEquals({1, 1}, {1.9f, 0.1f}));
    EXPECT_FALSE(Vector2Extensions::AlmostEquals({1, 1}, {2, 1}));
    EXPECT_EQ(Vector2Extensions::PointProjection({0, 0}, {10, 0}, {3, 7}), Vector2(3, 0));
    EXPECT_TRUE(std::isnan(Vector2Extensions::PointProjection({1, 1}, {1, 1}, {3, 7}).X));
    EXPECT_EQ(Vector2Extensions::GetPointByDistance({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector2Extensions::GetPosOnCenteredSquare(200, 100, {200, 50}, {100, 50}), Vector2(150, 50));
    EXPECT_EQ(Vector2Extensions::GetPosOnCenteredSquare(100, 200, {50, 0}, {50, 100}), Vector2(50, 50));
    EXPECT_EQ(Vector2Extensions::GetPosOnCenteredSquare(100, 100, {7, 8}, {50, 50}), Vector2(7, 8));
    EXPECT_EQ(Vector2Extensions::DownDirection, Vector2(0, 1));
    EXPECT_EQ(Vector2Extensions::UpDirection, Vector2(0, -1));
}

TEST(Vector2ExtensionsTest, TextForms) {
    EXPECT_EQ(Vector2Extensions::VectorToString({0.5f, -2}), "0.5,-2");
    struct Case {
        const char* Text;
        Vector2 Result;
    };
    const Case cases[] = {
        {"1.5,-2", {1.5f, -2}},          {"1,2,3", {0, 0}},   {"abc", {0, 0}},         {"1,x", {1, 0}},   {"", {0, 0}},
        {"  3.25 , 1e2 ", {3.25f, 100}}, {"(4),+5", {-4, 5}}, {"6-,\u00A47", {-6, 7}}, {"--1,2", {0, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector2Extensions::ToVector2(c.Text), c.Result) << c.Text;
    for (Vector2 v : {Vector2(0.1f, 1e-7f), Vector2(-123456.78f, 3.4028235e38f)})
        EXPECT_EQ(Vector2Extensions::ToVector2(Vector2Extensions::VectorToString(v)), v);
}

TEST(VazLineTest, TransformAndPixelSnap) {
    VazLine line(2.7f, 3, 8.2f, 3);
    VazLine moved = line.Transform(Matrix(1, 0, 10, 0, 2, 1));
    EXPECT_EQ(moved.Start, Vector2(12.7f, 7));
    EXPECT_EQ(moved.End, Vector2(18.2f, 7));
    VazLine& snapped = line.PixelSnap();
    EXPECT_EQ(&snapped, &line); // in place
    EXPECT_EQ(line.Start, Vector2(2.5f, 3.5f));
    EXPECT_EQ(line.End, Vector2(8.5f, 3.5f));
}

TEST(VazRectTest, RotatedCornersAndContainment) {
    VazRect r(0, 0, 100, 50, std::numbers::pi_v<float> / 2);
    EXPECT_EQ(r.RightTop, Vector2(0, 100));
    EXPECT_EQ(r.LeftBottom, Vector2(-50, 0));
    EXPECT_EQ(r.RightBottom, Vector2(-50, 100));
    EXPECT_EQ(r.BaseRightBottom, Vector2(100, 50));
    EXPECT_TRUE(r.Contains({-25, 50}));
    EXPECT_FALSE(r.Contains({25, 50}));
    EXPECT_TRUE(r.Contains({-50, 100})); // a corner
    EXPECT_EQ(r.GetBounds(), gfx::SKRect(-50, 0, 0, 100));

    VazRect plain(10, 20, 30, 40, 0);
    EXPECT_TRUE(plain.RotationMatrix.IsIdentity());
    EXPECT_TRUE(plain.Contains({40, 60}));
    EXPECT_FALSE(plain.Contains({40.01f, 60}));
    EXPECT_FALSE(VazRect(0, 0, -10, 10, 0).Contains({-5, 5}));
}

TEST(VazRectTest, Clamping) {
    VazRect plain(10, 20, 30, 40, 0);
    struct Case {
        Vector2 In, Out;
    };
    const Case cases[] = {{{0, 0}, {10, 20}}, {{100, 100}, {40, 60}}, {{15, 100}, {15, 60}}, {{25, 30}, {25, 30}}};
    for (const Case& c : cases) EXPECT_EQ(plain.GetLimitedPos(c.In), c.Out);
    EXPECT_EQ(plain.GetLeftTopLimitWithSize({100, 100}, {10, 10}), Vector2(30, 50));
    // A box wider than the rectangle: the far bound wins, left of x.
    EXPECT_EQ(plain.GetLeftTopLimitWithSize({15, 25}, {50, 10}), Vector2(-10, 25));

    VazRect turned(0, 0, 100, 50, std::numbers::pi_v<float> / 2);
    ExpectNear(turned.GetLimitedPos({20, 120}), {0, 100});
    ExpectNear(turned.GetLimitedPos({-25, 50}), {-25, 50});
}

TEST(VazRectTest, FillToRectAndApplyScale) {
    VazRect plain(10, 20, 30, 40, 0);
    EXPECT_EQ(plain.FillToRect({0, 0, 200, 100}), (VazRect::Placement{0, 0, 200, 100}));

    // Turned by 45° at (0, 0): the sides reach the target's edges along their own directions.
    VazRect turned(0, 0, 10, 10, std::numbers::pi_v<float> / 4);
    VazRect::Placement fitted = turned.FillToRect({-100, 0, 100, 50});
    EXPECT_EQ(fitted.X, 0);
    EXPECT_EQ(fitted.Y, 0);
    EXPECT_NEAR(fitted.Width, 50 * std::sqrt(2.0f), 0.01f);  // RightTop runs to the bottom edge at (50, 50)
    EXPECT_NEAR(fitted.Height, 50 * std::sqrt(2.0f), 0.01f); // LeftBottom to (−50, 50)
    ExpectNear(turned.RightTop, {50, 50}, 0.01f);
    ExpectNear(turned.LeftBottom, {-50, 50}, 0.01f);

    VazRect scaled(0, 0, 10, 20, 0);
    VazRect::Placement s = scaled.ApplyScale(2, 0.5f);
    EXPECT_EQ(s, (VazRect::Placement{-5, 5, 20, 10}));
    EXPECT_EQ(scaled.BaseRightBottom, Vector2(10, 20)); // base corners untouched
    EXPECT_EQ(scaled.Width, 10);
}

TEST(VazRectTest, BoundsOfPoints) {
    const std::vector<Vector2> points{{3, -1}, {-2, 4}, {0, 0}};
    EXPECT_EQ(VazRect::GetBounds(points), gfx::SKRect(-2, -1, 3, 4));
    const float max = 3.4028235e38f;
    EXPECT_EQ(VazRect::GetBounds({}), gfx::SKRect(max, max, -max, -max));
}
