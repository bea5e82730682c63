#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PathTestHelpers.h"
#include "geometry/RoundedRectangleBuilder.h"
#include "geometry/SmoothRoundedRectangleBuilder.h"
#include "gfx/SKPathIterator.h"

using namespace Ostrel;
using namespace Ostrel::Paths;
using Ostrel::Paths::Testing::Dump;
using Ostrel::Paths::Testing::Verbs;

namespace {

gfx::SKPath Plain(std::vector<float> radii, float w, float h) {
    gfx::SKPath path;
    RoundedRectangleBuilder::Build(path, radii, w, h);
    return path;
}

gfx::SKPath Smooth(std::vector<float> radii, float w, float h) {
    gfx::SKPath path;
    SmoothRoundedRectangleBuilder::Build(path, radii, w, h, 0.6f);
    return path;
}

// Every arc ends on the circle of radius r inside one of the corners of a w × w square.
void ExpectArcsOnCornerCircles(const gfx::SKPath& path, float w, float r) {
    const gfx::SKPoint centres[] = {{w - r, r}, {w - r, w - r}, {r, w - r}, {r, r}};
    auto it = path.CreateRawIterator();
    gfx::SKPoint pts[4];
    int arcs = 0;
    for (gfx::SKPathVerb verb; (verb = it.Next(pts)) != gfx::SKPathVerb::Done;) {
        if (verb != gfx::SKPathVerb::Conic) continue;
        ++arcs;
        float best = INFINITY;
        for (gfx::SKPoint c : centres) best = std::min(best, std::abs(gfx::SKPoint::Distance(pts[2], c) - r));
        EXPECT_LT(best, 1e-3f) << pts[2].x << "," << pts[2].y;
    }
    EXPECT_EQ(arcs, 8);
}

} // namespace

TEST(RoundedRectangleBuilderTests, PlainCorners) {
    struct Case {
        std::vector<float> radii;
        float w, h;
        const char* expected;
    };
    const Case cases[] = {
        {{10, 10, 10, 10},
         100,
         50,
         "M90,0 C95.524,0 100,4.476 100,10 L100,40 C100,45.524 95.524,50 90,50 L10,50 C4.476,50 0,45.524 0,40 "
         "L0,10 C0,4.476 4.476,0 10,0 Z"},
        {{0, 0, 0, 0}, 100, 50, "M100,0 L100,0 L100,50 L0,50 L0,0 Z"},
        {{-5, 0, 0, 0}, 100, 50, "M100,0 L100,0 L100,50 L0,50 L0,0 Z"},
        // Crowded sides share their length in proportion to the radii (both sides of 50 carry 40 + 40).
        {{40, 40, 40, 40},
         100,
         50,
         "M75,0 C88.809,0 100,11.191 100,25 L100,25 C100,38.809 88.809,50 75,50 L25,50 C11.191,50 0,38.809 0,25 "
         "L0,25 C0,11.191 11.191,0 25,0 Z"},
    };
    for (const Case& c : cases) {
        gfx::SKPath path = Plain(c.radii, c.w, c.h);
        EXPECT_EQ(Dump(path), c.expected);
        EXPECT_EQ(path.FillType(), gfx::SKPathFillType::Winding);
    }
}

TEST(RoundedRectangleBuilderTests, CornersGiveSizeAndTurnAboutTheCentre) {
    gfx::SKPath path;
    path.SetFillType(gfx::SKPathFillType::EvenOdd);
    std::vector<Vector2> corners = {{0, 0}, {0, 100}, {-50, 100}, {-50, 0}};
    std::vector<float> radii = {0, 0, 0, 0};
    RoundedRectangleBuilder::Build(path, corners, radii);
    // 100 × 50 at the origin, turned by a quarter turn about (50, 25); not moved to the first corner.
    EXPECT_EQ(Dump(path), "M75,75 L75,75 L25,75 L25,-25 L75,-25 Z");
    EXPECT_EQ(path.FillType(), gfx::SKPathFillType::Winding); // the builder resets the path
}

TEST(SmoothRoundedRectangleBuilderTests, ResolveRadiusesLimitsAndFlagsCrowdedEdges) {
    struct Case {
        std::vector<float> radii;
        std::array<float, 4> limited;
        std::array<bool, 4> flags;
    };
    const Case cases[] = {
        {{60, 0, 0, 0}, {60, 0, 0, 0}, {true, true, false, false}},
        {{30, 30, 30, 30}, {30, 30, 30, 30}, {false, false, false, false}},
        {{60, 60, 60, 60}, {50, 50, 50, 50}, {true, true, true, true}},
        // Only the top edge overflows (80 + 40 on 100): it flags itself and the left edge.
        {{80, 40, 0, 0}, {66.666664f, 33.333336f, 0, 0}, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        auto resolved = SmoothRoundedRectangleBuilder::ResolveRadiuses(c.radii, 100, 100);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(resolved.Radii[i], c.limited[i]) << c.radii[0] << " corner " << i;
            EXPECT_EQ(resolved.Flags[i], c.flags[i]) << c.radii[0] << " edge " << i;
        }
    }
}

TEST(SmoothRoundedRectangleBuilderTests, CornerMeasures) {
    SmoothRoundedRectangleBuilder::Context context;
    context.MinSide = 100;
    context.Smoothing = 0.6f;
    SmoothRoundedRectangleBuilder::CalcToRadius(context, 20);
    EXPECT_FLOAT_EQ(context.Extent, 32);
    EXPECT_FLOAT_EQ(context.ArcAngle, 36);
    EXPECT_FLOAT_EQ(context.SmoothAngle, 27);
    EXPECT_FLOAT_EQ(context.SideAngle, 27);
    EXPECT_FLOAT_EQ(context.A, 2 * context.B);
    // Within 0.1 of the current radius nothing changes.
    SmoothRoundedRectangleBuilder::Context same = context;
    SmoothRoundedRectangleBuilder::CalcToRadius(same, 20.05f);
    EXPECT_EQ(same.Radius, 20);

    // A radius beyond a quarter of the short side flattens the smoothing.
    SmoothRoundedRectangleBuilder::Context large;
    large.MinSide = 100;
    large.Smoothing = 0.6f;
    SmoothRoundedRectangleBuilder::CalcToRadius(large, 40);
    EXPECT_FLOAT_EQ(large.Extent, 50);
    EXPECT_FLOAT_EQ(large.ArcAngle, (1 - 0.6f * 0.4f) * 90);
    EXPECT_FLOAT_EQ(large.SmoothAngle, 0.6f * 45 * 0.4f);
}

TEST(SmoothRoundedRectangleBuilderTests, Outlines) {
    // Sharp corners: radius 0 and radii below 0.1 alike.
    for (float r : {0.0f, 0.05f})
        EXPECT_EQ(Dump(Smooth({r, r, r, r}, 100, 50)), "M50,0 L100,0 L100,50 L0,50 L0,0 Z") << r;

    gfx::SKPath smooth = Smooth({20, 20, 20, 20}, 100, 100);
    EXPECT_EQ(Dump(smooth).substr(0, 12), "M50,0 L68,0 ");
    // Each corner: line, transition cubic, two half arcs, transition cubic, with no gap between them.
    EXPECT_EQ(Verbs(smooth), "MLCKKCLCKKCLCKKCLCKKCZ");
    ExpectArcsOnCornerCircles(smooth, 100, 20);
    gfx::SKRect bounds = smooth.TightBounds();
    EXPECT_NEAR(bounds.left, 0, 1e-4);
    EXPECT_NEAR(bounds.top, 0, 1e-4);
    EXPECT_NEAR(bounds.right, 100, 1e-4);
    EXPECT_NEAR(bounds.bottom, 100, 1e-4);
    EXPECT_TRUE(smooth.Contains(50, 50));
    EXPECT_FALSE(smooth.Contains(99, 1));

    // (60, 0, 0, 0): plain top-left, top-right and bottom-left; the bottom-right smooth step is sharp.
    EXPECT_EQ(Dump(Smooth({60, 0, 0, 0}, 100, 100)), "M100,0 L100,0 L100,100 L0,100 L0,60 C0,26.858 26.858,0 60,0 Z");
}

TEST(SmoothRoundedRectangleBuilderTests, ArcNormalisesItsAngles) {
    gfx::SKPath path;
    SmoothRoundedRectangleBuilder::Arc(path, 0, 0, 1, 2.5f * std::numbers::pi_v<float>, 3 * std::numbers::pi_v<float>);
    // From π/2 to π: a quarter turn drawn as two arcs of 45°.
    std::string verbs = Verbs(path);
    EXPECT_EQ(std::count(verbs.begin(), verbs.end(), 'K'), 2) << Dump(path);
    EXPECT_NEAR(path.FirstPoint().x, 0, 1e-6);
    EXPECT_NEAR(path.FirstPoint().y, 1, 1e-6);
    EXPECT_NEAR(path.LastPoint().x, -1, 1e-6);
    EXPECT_NEAR(path.LastPoint().y, 0, 1e-6);
}
