#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PathTestHelpers.h"
#include "geometry/Matrix.h"
#include "geometry/RoundedRectangleBuilder.h"
#include "geometry/SmoothRoundedRectangleBuilder.h"
#include "geometry/VazCurve.h"
#include "geometry/VazPathBuilder.h"

using namespace Ostrel;
using namespace Ostrel::Paths;
using Ostrel::Paths::Testing::Dump;
using Ostrel::Paths::Testing::Verbs;

using Ostrel::Paths::Testing::Corner;

namespace {

const Maths::Matrix Identity = Maths::Matrix::Identity();

std::vector<Vertex> UnitSquare(float radius) {
    return {Corner(0, 0, radius), Corner(1, 0, radius), Corner(1, 1, radius), Corner(0, 1, radius)};
}

gfx::SKPath Build(const std::vector<Vertex>& v, bool closed = true, const Maths::Matrix& m = Identity,
                  bool ignoreRadii = false, bool smooth = false) {
    return VazPathBuilder::BuildSkPath(v, m, closed, ignoreRadii, gfx::SKPathFillType::EvenOdd, smooth);
}

bool HasArc(const gfx::SKPath& path) {
    std::string verbs = Verbs(path);
    return verbs.find('K') != std::string::npos;
}

} // namespace

TEST(VazPathBuilderTests, EmptyAndPlainOutlines) {
    gfx::SKPath empty =
        VazPathBuilder::BuildSkPath({}, Identity, true, false, gfx::SKPathFillType::InverseWinding, false);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.FillType(), gfx::SKPathFillType::InverseWinding);

    Maths::Matrix scale(200, 0, 0, 0, 100, 0);
    gfx::SKPath square = Build(UnitSquare(10), true, scale, true);
    EXPECT_EQ(Dump(square), "M0,0 L200,0 L200,100 L0,100 L0,0 Z");
    EXPECT_EQ(square.FillType(), gfx::SKPathFillType::EvenOdd);

    // Handles make cubics; an open path is not closed.
    Vertex a({0, 0}, {0, 10}, {0, 0}, 0, CurveMode::OnlyFrom, true, false);
    Vertex b({10, 0}, {0, 0}, {10, 10}, 0, CurveMode::OnlyTo, false, true);
    EXPECT_EQ(Dump(Build({a, b, Corner(20, 0)}, false)), "M0,0 C0,10 10,10 10,0 L20,0");

    // A closed single vertex has no segment to round: a move and a line to itself, not closed.
    EXPECT_EQ(Dump(Build({Corner(5, 5, 10)})), "M5,5 L5,5");
    EXPECT_EQ(VazPathBuilder::NormalizeCornerRadiiAndTransform(std::vector<Vertex>{Corner(5, 5, 10)}, Identity, true)[0]
                  .CornerRadius(),
              Corner(0, 0, -0.1f).CornerRadius());
}

TEST(VazPathBuilderTests, UnitRectanglesGoToTheRectangleBuilders) {
    Maths::Matrix scale(200, 0, 0, 0, 100, 0);
    std::vector<float> radii = {10, 10, 10, 10};
    gfx::SKPath plain;
    RoundedRectangleBuilder::Build(plain, radii, 200, 100);
    gfx::SKPath smooth;
    SmoothRoundedRectangleBuilder::Build(smooth, radii, 200, 100, 0.6f);

    gfx::SKPath built = Build(UnitSquare(10), true, scale);
    EXPECT_EQ(Dump(built), Dump(plain));
    EXPECT_EQ(built.FillType(), gfx::SKPathFillType::Winding); // the rectangle builders reset the path
    EXPECT_EQ(Dump(Build(UnitSquare(10), true, scale, false, true)), Dump(smooth));

    // Other orders, curved vertices and open paths take the general corner path: tangent arcs.
    std::vector<Vertex> reversed = {Corner(0, 0, 10), Corner(0, 1, 10), Corner(1, 1, 10), Corner(1, 0, 10)};
    EXPECT_FALSE(VazPathBuilder::IsNormalizedRect(reversed));
    EXPECT_EQ(Verbs(Build(reversed, true, scale)), "MLKLKLKLKZ");
    std::vector<Vertex> curved = UnitSquare(10);
    curved[2] = curved[2].WithFrom(1, 1);
    EXPECT_FALSE(VazPathBuilder::IsNormalizedRect(curved));
    EXPECT_TRUE(VazPathBuilder::IsNormalizedRect(UnitSquare(0)));
}

TEST(VazPathBuilderTests, StraightCornersBecomeTangentArcs) {
    std::vector<Vertex> square = {Corner(0, 0, 10), Corner(100, 0, 10), Corner(100, 100, 10), Corner(0, 100, 10)};
    gfx::SKPath path = Build(square);
    EXPECT_EQ(Verbs(path), "MLKLKLKLKZ");
    // The outline starts where the rounding of the first corner ends (radius 10 − 0.1 in half precision).
    EXPECT_EQ(path.FirstPoint(), gfx::SKPoint(9.8984375f, 0));
    EXPECT_TRUE(path.Contains(50, 0.5f));
    EXPECT_FALSE(path.Contains(1, 1));
    EXPECT_TRUE(path.Contains(10, 10));
}

TEST(VazPathBuilderTests, RadiiAreLimitedTogetherAlongEachEdge) {
    // An edge of 100 carries requested radii 80 and 40: shares 66.67 and 33.33, minus 0.1, in half precision.
    std::vector<Vertex> v = {Corner(0, 0, 80), Corner(100, 0, 40), Corner(100, 1000), Corner(0, 1000)};
    auto limited = VazPathBuilder::NormalizeCornerRadiiAndTransform(v, Identity, true);
    EXPECT_EQ(limited[0].CornerRadius(), 66.5625f);
    EXPECT_EQ(limited[1].CornerRadius(), 33.21875f);
    EXPECT_EQ(limited[2].CornerRadius(), 0);

    // (20, 20) lies outside a rounding of radius 80 at the origin but inside the limited one.
    gfx::SKPath path = Build(v);
    EXPECT_TRUE(path.Contains(20, 20));
    EXPECT_FALSE(path.Contains(5, 5));
    EXPECT_TRUE(path.Contains(85, 10)); // inside the 33.2 rounding on the other end
    EXPECT_FALSE(path.Contains(95, 3));

    // The radii are applied after the transform: the same outline from the unit square.
    Maths::Matrix scale(100, 0, 0, 0, 1000, 0);
    std::vector<Vertex> unit = {Corner(0, 0, 80), Corner(1, 0, 40), Corner(1, 1), Corner(0, 1)};
    auto scaled = VazPathBuilder::NormalizeCornerRadiiAndTransform(unit, scale, true);
    EXPECT_EQ(scaled[0].CornerRadius(), 66.5625f);
    EXPECT_EQ(scaled[1].Point(), Vector2(100, 0));
}

TEST(VazPathBuilderTests, WhichCornersAreRounded) {
    Vector2 p(50, 0);
    auto middle = [&](Vertex corner) {
        std::vector<Vertex> v = {Corner(0, 50, 0), corner, Corner(100, 50, 0)};
        return VazPathBuilder::NormalizeCornerRadiiAndTransform(v, Identity, true)[1].CornerRadius();
    };
    struct Case {
        const char* name;
        Vertex corner;
        bool rounded;
    };
    const Case cases[] = {
        {"straight", Corner(50, 0, 10), true},
        {"mirrored", Vertex(p, p + Vector2(5, 0), p - Vector2(5, 0), 10, CurveMode::Mirrored, true, true), false},
        {"asymmetric mirror image",
         Vertex(p, p + Vector2(5, 0), p - Vector2(5, 0), 10, CurveMode::Asymmetric, true, true), false},
        {"asymmetric", Vertex(p, p + Vector2(5, 0), p - Vector2(4, 0), 10, CurveMode::Asymmetric, true, true), true},
        {"disconnected mirror image",
         Vertex(p, p + Vector2(5, 0), p - Vector2(5, 0), 10, CurveMode::Disconnected, true, true), false},
        {"below 0.1 ends sharp", Corner(50, 0, 0.05f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(middle(c.corner) > 0, c.rounded) << c.name;

    // A radius below 1e-4 survives both sweeps and still draws a tiny arc.
    float tiny = Corner(0, 0, 1e-5f).CornerRadius();
    EXPECT_EQ(middle(Corner(50, 0, 1e-5f)), tiny);
    EXPECT_TRUE(HasArc(Build({Corner(0, 50), Corner(50, 0, 1e-5f), Corner(100, 50)})));
    EXPECT_FALSE(HasArc(Build({Corner(0, 50), Corner(50, 0, 0.05f), Corner(100, 50)})));

    // Open paths have no corner at their ends.
    std::vector<Vertex> open = {Corner(0, 0, 10), Corner(50, 50, 10), Corner(100, 0, 10)};
    auto limited = VazPathBuilder::NormalizeCornerRadiiAndTransform(open, Identity, false);
    EXPECT_EQ(limited[0].CornerRadius(), 0);
    EXPECT_EQ(limited[2].CornerRadius(), 0);
    EXPECT_GT(limited[1].CornerRadius(), 0);
    gfx::SKPath openPath = Build(open, false);
    EXPECT_EQ(openPath.FirstPoint(), gfx::SKPoint(0, 0));
    EXPECT_EQ(openPath.LastPoint(), gfx::SKPoint(100, 0));
}

TEST(VazPathBuilderTests, AHugeRadiusStaysBetweenTheNeighbouringCorners) {
    std::vector<Vertex> triangle = {Corner(0, 0, 1000), Corner(100, 0), Corner(50, 80)};
    auto limited = VazPathBuilder::NormalizeCornerRadiiAndTransform(triangle, Identity, true);
    EXPECT_LT(limited[0].CornerRadius(), 100);
    gfx::SKPath path = Build(triangle);
    for (gfx::SKPoint p : path.Points()) {
        // Every point, tangent points included, stays on or inside the triangle's edges.
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y - 1.6f * p.x, 1e-2f);         // the edge (0, 0)–(50, 80)
        EXPECT_LE(p.y - (160 - 1.6f * p.x), 1e-2f); // the edge (100, 0)–(50, 80)
    }
}

TEST(VazPathBuilderTests, CornerBetweenACurveAndALine) {
    // A curve arrives at (100, 0); the corner is rounded at arc length r on both sides.
    Vertex start({0, 0}, {30, -40}, {0, 0}, 0, CurveMode::OnlyFrom, true, false);
    std::vector<Vertex> v = {start, Corner(100, 0, 20), Corner(100, 100)};
    float r = VazPathBuilder::NormalizeCornerRadiiAndTransform(v, Identity, false)[1].CornerRadius();
    EXPECT_EQ(r, 19.90625f); // 20 − 0.1 in half precision
    gfx::SKPath path = Build(v, false);
    ASSERT_EQ(Verbs(path), "MCCL");
    CurveValues incoming = VazCurve::GetValues(v[0], v[1]);
    gfx::SKPoint cut = path.Points()[3];
    auto t = VazCurve::GetTimeOf(incoming, {cut.x, cut.y});
    ASSERT_TRUE(t) << cut.x << "," << cut.y;
    EXPECT_NEAR(VazCurve::GetLength(incoming, nullptr, *t, 1), r, 1e-3);
    gfx::SKPoint end = path.Points()[6];
    EXPECT_NEAR(end.x, 100, 1e-4);
    EXPECT_NEAR(end.y, r, 1e-4);
    // The rounding's handles lie on the tangents at both cuts, Kappa·r from them.
    gfx::SKPoint handle2 = path.Points()[5];
    EXPECT_NEAR(handle2.x, 100, 1e-4);
    EXPECT_NEAR(handle2.y, r - r * 0.5522847f, 1e-3);
    EXPECT_NEAR(gfx::SKPoint::Distance(path.Points()[4], cut), r * 0.5522847f, 1e-3);
}
