#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/ArcBuilder.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathFactory.h"
#include "geometry/VazPathNormalizer.h"

using namespace Ostrel;
using namespace Ostrel::Paths;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void ExpectPoint(Vector2 actual, float x, float y, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.X, x, tolerance);
    EXPECT_NEAR(actual.Y, y, tolerance);
}

// Distance of a point from the centre of the unit square.
float FromCentre(Vector2 p) { return Vector2::Distance(p, {0.5f, 0.5f}); }

} // namespace

TEST(VazPathFactoryTests, CircleIsTheEllipseUnlessAnArcIsAsked) {
    struct Case {
        float angle, ratio;
        size_t count;
        bool closed;
    };
    const Case cases[] = {
        {0, 0, 4, true},     {0.00005f, 0, 4, true}, {0, -0.5f, 4, true}, // the ellipse
        {0, 0.5f, 10, true},                                              // a full ring
        {Pi, 0, 10, true},                                                // a half pie
        {Pi, 2, 10, false},                                               // ratio 2: open
    };
    for (const Case& c : cases) {
        VazPath path;
        path.SetIsClosed(false);
        path.Vertexes().push_back(Vertex());
        VazPathFactory::CreateCircle(path, c.angle, c.ratio, 0);
        EXPECT_EQ(path.Vertexes().size(), c.count) << c.angle << " " << c.ratio;
        EXPECT_EQ(path.IsClosed(), c.closed) << c.angle << " " << c.ratio;
    }

    VazPath ellipse;
    VazPathFactory::CreateCircle(ellipse, 0, 0, 1);
    const auto& v = ellipse.Vertexes();
    EXPECT_EQ(v[0].Point(), Vector2(0, 0.5f));
    EXPECT_EQ(v[0].From(), Vector2(0, 0.22385761f));
    EXPECT_EQ(v[0].To(), Vector2(0, 0.77614236f));
    EXPECT_EQ(v[1].Point(), Vector2(0.5f, 0));
    EXPECT_EQ(v[1].From(), Vector2(0.77614236f, 0));
    EXPECT_EQ(v[3].Point(), Vector2(0.5f, 1));
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.CurveMode(), CurveMode::Mirrored);

    // CreateEllipse appends without clearing.
    VazPathFactory::CreateEllipse(ellipse);
    EXPECT_EQ(ellipse.Vertexes().size(), 8u);
}

TEST(VazPathFactoryTests, PolygonsStarsRectanglesAndTriangles) {
    VazPath path;
    VazPathFactory::CreateRegularPolygon(path, 3, 0.5f);
    ASSERT_EQ(path.Vertexes().size(), 3u);
    ExpectPoint(path.Vertexes()[0].Point(), 0.5f, 0);
    ExpectPoint(path.Vertexes()[1].Point(), 0.9330127f, 0.75f);
    ExpectPoint(path.Vertexes()[2].Point(), 0.0669873f, 0.75f);

    VazPathFactory::CreateRegularPolygon(path, 4, 0.5f);
    // Exact quarter turns: the square's points are exact.
    EXPECT_EQ(path.Vertexes()[1].Point(), Vector2(1, 0.5f));
    EXPECT_EQ(path.Vertexes()[2].Point(), Vector2(0.5f, 1));

    VazPathFactory::CreateStar(path, 5, 0.25f);
    ASSERT_EQ(path.Vertexes().size(), 10u);
    const float d36 = Pi / 5, d72 = 2 * Pi / 5;
    ExpectPoint(path.Vertexes()[0].Point(), 0.5f, 0);
    ExpectPoint(path.Vertexes()[1].Point(), 0.5f + 0.25f * std::sin(d36), 0.5f - 0.25f * std::cos(d36));
    ExpectPoint(path.Vertexes()[1].Point(), 0.6469463f, 0.2977457f);
    ExpectPoint(path.Vertexes()[2].Point(), 0.5f + 0.5f * std::sin(d72), 0.5f - 0.5f * std::cos(d72));
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(FromCentre(path.Vertexes()[i].Point()), i % 2 ? 0.25f : 0.5f, 1e-6f) << i;

    path.SetIsClosed(false);
    std::vector<float> radii = {3, 3, 3, 3};
    path.SetCornerRadius(radii);
    VazPathFactory::CreateRectangle(path);
    EXPECT_TRUE(path.IsClosed());
    const Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_EQ(path.Vertexes().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(path.Vertexes()[i].Point(), corners[i]);
        EXPECT_EQ(path.Vertexes()[i].CornerRadius(), 0);
        EXPECT_EQ(path.Vertexes()[i].CurveMode(), CurveMode::Straight);
    }
    VazPathFactory::CreateTriangle(path);
    ASSERT_EQ(path.Vertexes().size(), 3u);
    EXPECT_EQ(path.Vertexes()[0].Point(), Vector2(0.5f, 0));
    EXPECT_EQ(path.Vertexes()[2].Point(), Vector2(0, 1));
}

TEST(VazPathNormalizerTests, TightBounds) {
    VazPath empty;
    EXPECT_EQ(VazPathNormalizer::GetTightBoundsForNormalize(empty), gfx::SKRect(0, 0, 0.001f, 0.001f));

    Maths::Matrix scale(200, 0, 0, 0, 100, 0);
    VazPath triangle;
    VazPathFactory::CreateTriangle(triangle);
    triangle.SetTransform(scale);
    EXPECT_EQ(VazPathNormalizer::GetTightBoundsForNormalize(triangle), gfx::SKRect(0, 0, 200, 100));

    // The curve extremes, not the handles: a half-height hump of the ellipse's top is below its handles.
    VazPath ellipse;
    VazPathFactory::CreateEllipse(ellipse);
    ellipse.SetTransform(scale);
    gfx::SKRect bounds = VazPathNormalizer::GetTightBoundsForNormalize(ellipse);
    EXPECT_NEAR(bounds.left, 0, 1e-4);
    EXPECT_NEAR(bounds.top, 0, 1e-4);
    EXPECT_NEAR(bounds.right, 200, 1e-4);
    EXPECT_NEAR(bounds.bottom, 100, 1e-4);
    VazPath hump;
    hump.SetIsClosed(false);
    hump.SetVertexes(std::vector<Vertex>{Vertex({0, 0}, {0, -10}, {0, 0}, 0, CurveMode::OnlyFrom, true, false),
                                         Vertex({10, 0}, {0, 0}, {10, -10}, 0, CurveMode::OnlyTo, false, true)});
    EXPECT_NEAR(VazPathNormalizer::GetTightBoundsForNormalize(hump).top, -7.5f, 1e-4f);
}

TEST(VazPathNormalizerTests, NormalizeMapsTheBoundsToTheUnitSquare) {
    VazPath path;
    path.SetVertexes(std::vector<Vertex>{Vertex({10, 20}, {12, 20}, {10, 20}, 0, CurveMode::OnlyFrom, true, false),
                                         Vertex({30, 40}, {}, {}, 0, CurveMode::Straight, false, false),
                                         Vertex({20, 60}, {}, {}, 0, CurveMode::Straight, false, false)});
    path.SkPath();
    gfx::SKRect bounds(10, 20, 30, 60);
    VazPathNormalizer::Normalize(path, bounds);
    EXPECT_EQ(path.Vertexes()[0].Point(), Vector2(0, 0));
    EXPECT_EQ(path.Vertexes()[0].From(), Vector2(0.1f, 0));
    EXPECT_EQ(path.Vertexes()[1].Point(), Vector2(1, 0.5f));
    EXPECT_EQ(path.Vertexes()[2].Point(), Vector2(0.5f, 1));
    EXPECT_EQ(path.Transform(), Maths::Matrix(20, 0, 0, 0, 40, 0));
    // The cached path was dropped: the new one is the unit outline scaled back to the bounds' size.
    EXPECT_EQ(path.SkPath()->Bounds(), gfx::SKRect(0, 0, 20, 40));

    // A horizontal line keeps its y coordinates, only shifted.
    VazPath line;
    line.SetIsClosed(false);
    line.SetVertexes(std::vector<Vertex>{Vertex({5, 7}, {}, {}, 0, CurveMode::Straight, false, false),
                                         Vertex({25, 7}, {}, {}, 0, CurveMode::Straight, false, false)});
    VazPathNormalizer::Normalize(line, VazPathNormalizer::GetTightBoundsForNormalize(line));
    EXPECT_EQ(line.Vertexes()[0].Point(), Vector2(0, 0));
    EXPECT_EQ(line.Vertexes()[1].Point(), Vector2(1, 0));
    EXPECT_EQ(line.Transform(), Maths::Matrix(20, 0, 0, 0, 1, 0));

    // One vertex is only moved to the origin.
    VazPath single;
    single.SetVertexes(std::vector<Vertex>{Vertex({3, 4}, {5, 4}, {3, 4}, 0, CurveMode::OnlyFrom, true, false)});
    VazPathNormalizer::Normalize(single, gfx::SKRect(0, 0, 100, 100));
    EXPECT_EQ(single.Vertexes()[0].Point(), Vector2(0, 0));
    EXPECT_EQ(single.Vertexes()[0].From(), Vector2(2, 0));
    EXPECT_TRUE(single.Transform().IsIdentity());
}

TEST(ArcBuilderTests, PiesAndRings) {
    std::vector<Vertex> half;
    ArcBuilder pie(Pi, 0, 0);
    EXPECT_EQ(pie.PointsCount(), 9);
    EXPECT_FLOAT_EQ(pie.Step(), Pi / 8);
    EXPECT_TRUE(pie.Build(half));
    ASSERT_EQ(half.size(), 10u);
    EXPECT_EQ(half[0].Point(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(half[0].CurveMode(), CurveMode::Straight);
    ExpectPoint(half[1].Point(), 0, 0.5f);
    ExpectPoint(half[5].Point(), 0.5f, 0); // through the top: clockwise on screen
    ExpectPoint(half[9].Point(), 1, 0.5f);
    for (size_t i = 1; i < 10; ++i) {
        EXPECT_NEAR(FromCentre(half[i].Point()), 0.5f, 1e-6f) << i;
        EXPECT_EQ(half[i].CurveMode(), CurveMode::Disconnected);
    }
    // The handles leave the start towards the top and arrive at the end from above.
    EXPECT_LT(half[1].From().Y, 0.5f);
    EXPECT_LT(half[9].To().Y, 0.5f);
    EXPECT_NEAR(pie.HandleLength(), std::tan(Pi / 32) * 2 / 3, 1e-7);

    std::vector<Vertex> ring;
    ArcBuilder full(0, 0.5f, 0);
    EXPECT_EQ(full.PointsCount(), 5);
    EXPECT_FLOAT_EQ(full.Step(), Pi / 2);
    EXPECT_TRUE(full.Build(ring));
    ASSERT_EQ(ring.size(), 10u);
    ExpectPoint(ring[0].Point(), 0.75f, 0.5f); // inner start
    ExpectPoint(ring[1].Point(), 1, 0.5f);     // outer start
    ExpectPoint(ring[5].Point(), 1, 0.5f);     // outer end
    ExpectPoint(ring[6].Point(), 0.75f, 0.5f); // inner end
    for (size_t i = 7; i < 10; ++i) EXPECT_NEAR(FromCentre(ring[i].Point()), 0.25f, 1e-6f);

    // A negative angle runs the other way: from the top counter-clockwise on screen round to angle 0.
    std::vector<Vertex> back;
    ArcBuilder reverse(-Pi / 2, 0, 0);
    EXPECT_EQ(reverse.Sign(), -1);
    EXPECT_LT(reverse.HandleLength(), 0);
    reverse.Build(back);
    ASSERT_EQ(back.size(), 10u);
    ExpectPoint(back[1].Point(), 0.5f, 0);
    EXPECT_LT(back[2].Point().X, 0.5f);
    ExpectPoint(back[9].Point(), 1, 0.5f);
}

TEST(ArcBuilderTests, PointCountsAndRatios) {
    struct Case {
        float angle, ratio;
        int points;
        size_t vertices;
        bool closed;
    };
    const Case cases[] = {
        {1.6f, 0, 9, 10, true},  {5.6f, 0, 2, 3, true}, // only the two arc ends and the centre
        {4.0f, 0, 5, 6, true},   {5.0f, 0.5f, 3, 6, true},
        {1.0f, 1, 9, 18, true},  // ratio 1 becomes 0.9999: a hairline ring
        {1.0f, 2, 9, 10, false}, // the outline is left open
    };
    for (const Case& c : cases) {
        ArcBuilder builder(c.angle, c.ratio, 0.3f);
        EXPECT_EQ(builder.PointsCount(), c.points) << c.angle;
        std::vector<Vertex> v;
        EXPECT_EQ(builder.Build(v), c.closed) << c.angle;
        EXPECT_EQ(v.size(), c.vertices) << c.angle;
    }
    EXPECT_FLOAT_EQ(ArcBuilder(1, 1, 0).Ratio(), 0.9999f);
    EXPECT_EQ(ArcBuilder::GetPointsCount(0.78f), 2);
    EXPECT_EQ(ArcBuilder::GetPointsCount(1.5f), 3);
    EXPECT_EQ(ArcBuilder::GetPointsCount(3.14f), 5);
}
