#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/CurveValues.h"
#include "geometry/LegacyVertex.h"
#include "geometry/Matrix.h"
#include "geometry/Point2D.h"
#include "geometry/Vertex.h"
#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace Ostrel::Paths;

namespace {

Vertex Make(CurveMode mode, bool hasFrom, bool hasTo) {
    return Vertex({1, 2}, {3, 4}, {5, 6}, 0, mode, hasFrom, hasTo);
}

} // namespace

TEST(VertexTests, ConstructorNormalisesTheModeFromTheFlags) {
    struct Case {
        CurveMode mode;
        bool from, to;
        CurveMode expected;
    };
    const Case cases[] = {
        {CurveMode::Straight, false, false, CurveMode::Straight},
        {CurveMode::Straight, false, true, CurveMode::OnlyTo},
        {CurveMode::Straight, true, false, CurveMode::OnlyFrom},
        {CurveMode::Straight, true, true, CurveMode::Disconnected},
        {CurveMode::Disconnected, false, false, CurveMode::OnlyTo},
        {CurveMode::Disconnected, true, false, CurveMode::OnlyFrom},
        {CurveMode::Mirrored, false, false, CurveMode::Mirrored},
        {CurveMode::OnlyTo, true, false, CurveMode::OnlyTo},
    };
    for (const Case& c : cases) {
        Vertex v = Make(c.mode, c.from, c.to);
        EXPECT_EQ(v.CurveMode(), c.expected) << static_cast<int>(c.mode) << c.from << c.to;
        EXPECT_EQ(v.From(), Vector2(3, 4)); // stored unchanged whatever the mode
    }
}

TEST(VertexTests, HandleEditsFollowTheModeRules) {
    struct Case {
        CurveMode start;
        CurveMode afterWithFrom, afterWithTo, afterWithoutFrom, afterWithoutTo;
    };
    const Case cases[] = {
        {CurveMode::Straight, CurveMode::OnlyFrom, CurveMode::OnlyTo, CurveMode::OnlyTo, CurveMode::OnlyFrom},
        {CurveMode::OnlyTo, CurveMode::Disconnected, CurveMode::OnlyTo, CurveMode::OnlyTo, CurveMode::Straight},
        {CurveMode::OnlyFrom, CurveMode::OnlyFrom, CurveMode::Disconnected, CurveMode::Straight, CurveMode::OnlyFrom},
        {CurveMode::Mirrored, CurveMode::Mirrored, CurveMode::Mirrored, CurveMode::OnlyTo, CurveMode::OnlyFrom},
        {CurveMode::Disconnected, CurveMode::Disconnected, CurveMode::Disconnected, CurveMode::OnlyTo,
         CurveMode::OnlyFrom},
    };
    for (const Case& c : cases) {
        bool both = c.start == CurveMode::Disconnected; // keeps every start mode as given
        Vertex v({1, 2}, {3, 4}, {5, 6}, 0, c.start, both, both);
        EXPECT_EQ(v.WithFrom(7, 8).CurveMode(), c.afterWithFrom);
        EXPECT_EQ(v.WithFrom(7, 8).From(), Vector2(7, 8));
        EXPECT_EQ(v.WithTo(7, 8).CurveMode(), c.afterWithTo);
        Vertex noFrom = v.WithoutFrom();
        EXPECT_EQ(noFrom.CurveMode(), c.afterWithoutFrom);
        EXPECT_EQ(noFrom.From(), noFrom.Point());
        Vertex noTo = v.WithoutTo();
        EXPECT_EQ(noTo.CurveMode(), c.afterWithoutTo);
        EXPECT_EQ(noTo.To(), noTo.Point());
    }
}

TEST(VertexTests, GeometryCopiesMoveAllThreePoints) {
    Vertex v = Make(CurveMode::Straight, true, true).WithCornerRadius(4);
    Vertex moved = v.WithDelta(1, -1);
    EXPECT_EQ(moved.Point(), Vector2(2, 1));
    EXPECT_EQ(moved.From(), Vector2(4, 3));
    EXPECT_EQ(moved.To(), Vector2(6, 5));
    Vertex scaled = v.WithScale(2, 10);
    EXPECT_EQ(scaled.To(), Vector2(10, 60));
    Vertex mapped = v.WithTransform(Maths::Matrix(2, 0, 10, 0, 3, 20));
    EXPECT_EQ(mapped.Point(), Vector2(12, 26));
    EXPECT_EQ(mapped.From(), Vector2(16, 32));
    EXPECT_EQ(mapped.CornerRadius(), 4);
    EXPECT_EQ(mapped.CurveMode(), CurveMode::Disconnected);
}

TEST(VertexTests, CornerRadiusIsStoredInHalfPrecision) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.1f, 0.0999755859375f},
                          {70000, inf},
                          {65504, 65504},
                          {65519, 65504},
                          {65520, inf},
                          {1e-8f, 0},
                          {-2.5f, -2.5f},
                          {6e-8f, 5.9604644775390625e-8f},
                          {1.00048828125f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Make(CurveMode::Straight, false, false).WithCornerRadius(c.in).CornerRadius(), c.out) << c.in;
    EXPECT_TRUE(std::isnan(Make(CurveMode::Straight, false, false).WithCornerRadius(NAN).CornerRadius()));
    // Radii that differ only below half precision are the same radius.
    EXPECT_EQ(Make(CurveMode::Straight, false, false).WithCornerRadius(0.1f),
              Make(CurveMode::Straight, false, false).WithCornerRadius(0.09999f));
}

TEST(VertexTests, EqualityComparesStoredHandlesEvenWhenAbsent) {
    Vertex a({1, 1}, {2, 2}, {3, 3}, 0, CurveMode::Straight, false, false);
    Vertex b({1, 1}, {2, 5}, {3, 3}, 0, CurveMode::Straight, false, false);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Vertex({1, 1}, {2, 2}, {3, 3}, 0, CurveMode::Straight, false, false));
    EXPECT_FALSE(a == a.WithCornerRadius(1));
    EXPECT_TRUE(Vertex({0, -0.0f}, {}, {}, 0, CurveMode::Straight, false, false) == Vertex());
    Vertex withNan({NAN, 0}, {}, {}, 0, CurveMode::Straight, false, false);
    EXPECT_FALSE(withNan == withNan);
}

TEST(VertexTests, TextFormListsPresentHandles) {
    EXPECT_EQ(Vertex({1, 2}, {3, 4}, {5, 6}, 0.5f, CurveMode::OnlyFrom, true, false).ToString(),
              "<1, 2> OnlyFrom, From <3, 4>, r=0.5");
    EXPECT_EQ(Make(CurveMode::Mirrored, true, true).ToString(), "<1, 2> Mirrored, From <3, 4>, To <5, 6>, r=0");
}

TEST(LegacyVertexTests, RadiusSetterAndConversion) {
    LegacyVertex legacy;
    legacy.SetCornerRadius(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(legacy.CornerRadius(), 999999);
    EXPECT_TRUE(std::isinf(legacy.ToVertex().CornerRadius()));
    legacy.SetCornerRadius(-3);
    EXPECT_EQ(legacy.CornerRadius(), 0);
    legacy.SetCornerRadius(NAN);
    EXPECT_TRUE(std::isnan(legacy.CornerRadius()));

    // A legacy Straight vertex stays Straight whatever its flags; Disconnected follows them.
    legacy.SetHasFrom(true);
    legacy.SetHasTo(true);
    EXPECT_EQ(legacy.ToVertex().CurveMode(), CurveMode::Straight);
    legacy.SetCurveMode(CurveMode::Disconnected);
    EXPECT_EQ(legacy.ToVertex().CurveMode(), CurveMode::Disconnected);
    legacy.SetHasTo(false);
    EXPECT_EQ(legacy.ToVertex().CurveMode(), CurveMode::OnlyFrom);
    legacy.SetHasFrom(false);
    EXPECT_EQ(legacy.ToVertex().CurveMode(), CurveMode::OnlyTo);
}

TEST(Point2DTests, LineIntersect) {
    struct Case {
        Point2D p1, d1, p2, d2;
        bool infinite;
        std::optional<Point2D> expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, false, Point2D(1, 0)},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, std::nullopt}, // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, std::nullopt},
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, true, Point2D(2, 0)},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, false, Point2D(5, 5)},
    };
    for (const Case& c : cases) {
        auto p = Point2D::LineIntersect(c.p1, c.d1, c.p2, c.d2, false, c.infinite);
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (p) {
            EXPECT_EQ(*p, *c.expected) << p->ToString();
        }
    }
    // As vectors: directions instead of end points.
    EXPECT_EQ(*Point2D::LineIntersect({0, 0}, {2, 0}, {1, -1}, {0, 2}, true, false), Point2D(1, 0));
}

TEST(Point2DTests, DistancePredicatesAndTolerances) {
    EXPECT_EQ(Point2D::Distance({0, 0}, {1, 1}), 1.41421353816986083984375);
    EXPECT_TRUE(Point2D({1, 1}) == Point2D(1 + 5e-11, 1 - 5e-11));
    EXPECT_FALSE(Point2D({1, 1}) == Point2D(1 + 2e-10, 1));
    EXPECT_TRUE(Point2D::IsClose({0, 0}, {0, 1e-5}, 1e-4));
    EXPECT_FALSE(Point2D::IsClose({0, 0}, {0, 1e-3}, 1e-4));
    EXPECT_TRUE(Point2D::IsCollinear({1, 1}, {-3, -3}));
    EXPECT_FALSE(Point2D::IsCollinear({1, 1}, {1, 1.001}));
    struct Case {
        Point2D p, v, q;
        double expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 10}, {3, 5}, 3},   // vertical, downwards
        {{0, 0}, {0, -10}, {3, 5}, -3}, // vertical, upwards
        {{0, 0}, {10, 0}, {3, 5}, -5},  {{0, 0}, {-10, 0}, {3, 5}, 5}, {{0, 0}, {10, 10}, {10, 0}, 10 / std::sqrt(2.0)},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Point2D::GetSignedDistanceToLine(c.p, c.v, c.q, false), c.expected);
}

TEST(CurveValuesTests, IndexerIsInterleaved) {
    CurveValues c({1, 2}, {3, 4}, {5, 6}, {7, 8});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c[i], i + 1);
    EXPECT_EQ(c[3], c.Y1);
    c[6] = 70;
    EXPECT_EQ(c.X3, 70);
    EXPECT_THROW(c[8], ArgumentOutOfRangeException);
    EXPECT_THROW(c[-1], ArgumentOutOfRangeException);
}
