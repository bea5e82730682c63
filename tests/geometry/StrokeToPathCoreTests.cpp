#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "geometry/SkRoundRectExtensions.h"
#include "geometry/StrokeToPathCore.h"
#include "geometry/Vertex.h"
#include "gfx/SKPathEffect.h"

using namespace Ostrel;
using namespace Ostrel::Paths;
using Stroke = StrokeToPathCore::Stroke;

namespace {

gfx::SKPath Rect100x50() {
    gfx::SKPath path;
    path.AddRect(gfx::SKRect::Create(0, 0, 100, 50));
    return path;
}

gfx::SKPath LinePath100() {
    gfx::SKPath path;
    path.MoveTo(0, 0);
    path.LineTo(100, 0);
    return path;
}

struct Probe {
    float x, y;
    bool inside;
};

void ExpectProbes(const gfx::SKPath& path, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) EXPECT_EQ(path.Contains(p.x, p.y), p.inside) << "at (" << p.x << ", " << p.y << ")";
}

void ExpectBounds(const gfx::SKPath& path, float l, float t, float r, float b) {
    gfx::SKRect bounds = path.TightBounds();
    EXPECT_NEAR(bounds.left, l, 1e-3);
    EXPECT_NEAR(bounds.top, t, 1e-3);
    EXPECT_NEAR(bounds.right, r, 1e-3);
    EXPECT_NEAR(bounds.bottom, b, 1e-3);
}

} // namespace

TEST(StrokeToPathCoreTests, FourUnitBorderOnARectangleByPosition) {
    const gfx::SKPath rect = Rect100x50();

    // Centred: 2 units either side of the edge.
    auto centre = StrokeToPathCore::Outline(rect, {.Width = 4});
    ASSERT_TRUE(centre);
    auto centreBand = StrokeToPathCore::CenterBand(*centre, rect);
    ASSERT_TRUE(centreBand);
    ExpectBounds(*centreBand, -2, -2, 102, 52);
    ExpectProbes(*centreBand, {{-1.9f, 25, true},
                               {1.9f, 25, true},
                               {-2.1f, 25, false},
                               {2.1f, 25, false},
                               {50, 25, false},
                               {50, 51.9f, true},
                               {50, 47.9f, false}});

    // Inside and outside are stroked twice as wide, then cut on the edge.
    auto doubled = StrokeToPathCore::Outline(rect, {.Width = 8});
    ASSERT_TRUE(doubled);
    auto inside = StrokeToPathCore::InsideBand(*doubled, rect);
    ASSERT_TRUE(inside);
    ExpectBounds(*inside, 0, 0, 100, 50);
    ExpectProbes(*inside, {{0.1f, 25, true},
                           {3.9f, 25, true},
                           {4.1f, 25, false},
                           {-0.1f, 25, false},
                           {96.1f, 25, true},
                           {50, 45.9f, false},
                           {50, 46.1f, true},
                           {50, 25, false}});

    auto outside = StrokeToPathCore::OutsideBand(*doubled, rect);
    ASSERT_TRUE(outside);
    ExpectBounds(*outside, -4, -4, 104, 54);
    ExpectProbes(*outside, {{-0.1f, 25, true},
                            {-3.9f, 25, true},
                            {-4.1f, 25, false},
                            {0.1f, 25, false},
                            {103.9f, 25, true},
                            {50, 53.9f, true},
                            {50, 25, false}});
}

TEST(StrokeToPathCoreTests, JoinsShapeTheOuterCorners) {
    // Outside band of a 4-unit border: a miter keeps the square corner, a round join keeps radius 4 around
    // the corner, a bevel cuts it along x + y = −4.
    struct Case {
        gfx::SKStrokeJoin join;
        bool at25; // (−2.5, −2.5): 3.54 from the corner
        bool at3;  // (−3, −3): 4.24 from the corner
    };
    const Case cases[] = {
        {gfx::SKStrokeJoin::Miter, true, true},
        {gfx::SKStrokeJoin::Round, true, false},
        {gfx::SKStrokeJoin::Bevel, false, false},
    };
    const gfx::SKPath rect = Rect100x50();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.join));
        auto outline = StrokeToPathCore::Outline(rect, {.Width = 8, .Join = c.join});
        ASSERT_TRUE(outline);
        auto band = StrokeToPathCore::OutsideBand(*outline, rect);
        ASSERT_TRUE(band);
        ExpectProbes(*band, {{-2.5f, -2.5f, c.at25}, {-3, -3, c.at3}, {-1.5f, -1.5f, true}, {-3.9f, 25, true}});
    }
}

TEST(StrokeToPathCoreTests, CapsOfAnOpenLine) {
    struct Case {
        gfx::SKStrokeCap cap;
        bool beyondEnd; // (101.5, 0)
        bool cornerOut; // (101.5, 1.5): outside a round cap
    };
    const Case cases[] = {
        {gfx::SKStrokeCap::Butt, false, false},
        {gfx::SKStrokeCap::Round, true, false},
        {gfx::SKStrokeCap::Square, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cap));
        auto outline = StrokeToPathCore::Outline(LinePath100(), {.Width = 4, .Cap = c.cap});
        ASSERT_TRUE(outline);
        ExpectProbes(*outline,
                     {{50, 1.9f, true}, {50, 2.1f, false}, {101.5f, 0, c.beyondEnd}, {101.5f, 1.5f, c.cornerOut}});
    }
}

TEST(StrokeToPathCoreTests, PerSideThicknessesFromOneStrokeOfTheWidestSide) {
    // Left 1, top 2, right 3, bottom 4, inside: stroked 8 wide (twice the widest side), cut between the
    // rectangle and the rectangle inset by each side.
    const gfx::SKPath rect = Rect100x50();
    const Maths::Thickness sides(1, 2, 3, 4);
    auto outline = StrokeToPathCore::Outline(rect, {.Width = 8});
    ASSERT_TRUE(outline);
    gfx::SKRoundRect outer(gfx::SKRect::Create(0, 0, 100, 50));
    gfx::SKRoundRect inner = outer;
    Maths::SkRoundRectExtensions::Inset(inner, sides);
    auto band = StrokeToPathCore::IndependentBand(*outline, outer, inner, Maths::Matrix::Identity());
    ASSERT_TRUE(band);
    ExpectBounds(*band, 0, 0, 100, 50);
    ExpectProbes(*band, {{0.5f, 25, true},
                         {1.5f, 25, false},
                         {50, 1.5f, true},
                         {50, 2.5f, false},
                         {97.5f, 25, true},
                         {96.5f, 25, false},
                         {50, 46.5f, true},
                         {50, 45.5f, false}});

    // Outside, moved by the layer's transform.
    gfx::SKRoundRect grown(gfx::SKRect::Create(0, 0, 100, 50));
    Maths::SkRoundRectExtensions::Outset(grown, sides);
    gfx::SKPath movedRect = rect;
    movedRect.Offset(10, 20);
    auto movedOutline = StrokeToPathCore::Outline(movedRect, {.Width = 8});
    ASSERT_TRUE(movedOutline);
    auto outsideBand =
        StrokeToPathCore::IndependentBand(*movedOutline, grown, outer, Maths::Matrix(1, 0, 10, 0, 1, 20));
    ASSERT_TRUE(outsideBand);
    ExpectBounds(*outsideBand, 9, 18, 113, 74);
}

TEST(StrokeToPathCoreTests, DashesNeedBothLengths) {
    EXPECT_EQ(StrokeToPathCore::MakePaint({.Dash = 5, .Gap = 0}).PathEffect(), nullptr);
    EXPECT_EQ(StrokeToPathCore::MakePaint({.Dash = 0, .Gap = 4}).PathEffect(), nullptr);
    EXPECT_NE(StrokeToPathCore::MakePaint({.Dash = 5, .Gap = 5}).PathEffect(), nullptr);

    auto solid = StrokeToPathCore::Outline(LinePath100(), {.Width = 2, .Dash = 5, .Gap = 0});
    ASSERT_TRUE(solid);
    EXPECT_EQ(*solid, *StrokeToPathCore::Outline(LinePath100(), {.Width = 2}));
    ExpectProbes(*solid, {{2.5f, 0, true}, {7.5f, 0, true}});

    auto dashed = StrokeToPathCore::Outline(LinePath100(), {.Width = 2, .Dash = 5, .Gap = 5});
    ASSERT_TRUE(dashed);
    ExpectProbes(*dashed, {{2.5f, 0, true}, {7.5f, 0, false}, {12.5f, 0, true}});
}

TEST(StrokeToPathCoreTests, ZeroWidthStrokeAndFillIsTheShapesOwnArea) {
    auto area = StrokeToPathCore::Outline(Rect100x50(), {.Width = 0, .AndFill = true});
    ASSERT_TRUE(area);
    ExpectBounds(*area, 0, 0, 100, 50);
    ExpectProbes(*area, {{50, 25, true}, {101, 25, false}});
}

TEST(StrokeToPathCoreTests, ArrowheadOutlinesAreSolidAndFilledKindsFilled) {
    // A line with a filled arrow at the start (tip at 0, base at x = 8) and an open arrow at the end, 1 wide,
    // dashed 5 on 5 off: the body is dashed from its trimmed start, the heads never are.
    ArrowheadVisuals visuals;
    visuals.Body = gfx::SKPath();
    visuals.Body->MoveTo(8, 0);
    visuals.Body->LineTo(100, 0);
    visuals.Start = gfx::SKPath();
    visuals.Start->AddPoly(std::vector<gfx::SKPoint>{{0, 0}, {8, 4}, {8, -4}}, true);
    visuals.End = gfx::SKPath();
    visuals.End->AddPoly(std::vector<gfx::SKPoint>{{92, 4}, {100, 0}, {92, -4}}, false);

    auto outline =
        StrokeToPathCore::OutlineWithArrowheads(visuals, {.Width = 1, .Dash = 5, .Gap = 5}, Arrowhead::ArrowFilled,
                                                Arrowhead::Arrow, Maths::Matrix::Identity());
    ASSERT_TRUE(outline);
    ExpectProbes(*outline, {
                               {6, 1, true},     // inside the filled triangle
                               {10, 0, true},    // first dash of the body
                               {15, 0, false},   // first gap
                               {93, 2, false},   // inside the open chevron: not filled
                               {97, 1.5f, true}, // on the chevron's arm where a dash gap would fall
                               {92.2f, 3.9f, true},
                           });

    // Moved into the parent's space.
    auto moved = StrokeToPathCore::OutlineWithArrowheads(visuals, {.Width = 1}, Arrowhead::ArrowFilled,
                                                         Arrowhead::Arrow, Maths::Matrix(1, 0, 10, 0, 1, 20));
    ASSERT_TRUE(moved);
    ExpectProbes(*moved, {{16, 21, true}, {6, 1, false}});

    // Without a body the heads alone.
    ArrowheadVisuals headsOnly = visuals;
    headsOnly.Body.reset();
    auto heads = StrokeToPathCore::OutlineWithArrowheads(headsOnly, {.Width = 1}, Arrowhead::ArrowFilled,
                                                         Arrowhead::Arrow, Maths::Matrix::Identity());
    ASSERT_TRUE(heads);
    ExpectProbes(*heads, {{6, 1, true}, {50, 0, false}});
}

TEST(StrokeToPathCoreTests, RectangleRoundRectTakesTheFirstFourRadii) {
    auto corner = [](float x, float y, float r) {
        return Vertex({x, y}, {x, y}, {x, y}, r, CurveMode::Straight, false, false);
    };
    const std::vector<Vertex> square{corner(0, 0, 4), corner(1, 0, 8), corner(1, 1, 0), corner(0, 1, 2)};
    auto rr = StrokeToPathCore::RectangleRoundRect(square, 100, 50);
    ASSERT_TRUE(rr);
    EXPECT_EQ(rr->Rect(), gfx::SKRect::Create(0, 0, 100, 50));
    EXPECT_EQ(rr->GetRadii(gfx::SKRoundRectCorner::UpperLeft), (gfx::SKPoint{4, 4}));
    EXPECT_EQ(rr->GetRadii(gfx::SKRoundRectCorner::UpperRight), (gfx::SKPoint{8, 8}));
    EXPECT_EQ(rr->GetRadii(gfx::SKRoundRectCorner::LowerRight), (gfx::SKPoint{0, 0}));
    EXPECT_EQ(rr->GetRadii(gfx::SKRoundRectCorner::LowerLeft), (gfx::SKPoint{2, 2}));
    // A rectangle path cut short is no rectangle: the caller keeps the uniform stroke.
    EXPECT_FALSE(StrokeToPathCore::RectangleRoundRect(std::span(square).first(3), 100, 50));
}

TEST(StrokeToPathCoreTests, OutlinesOnTwoThreadsAtOnce) {
    // Each call strokes with a paint of its own: concurrent calls with different settings do not meet.
    const gfx::SKPath rect = Rect100x50();
    const Stroke thin{.Width = 2, .Join = gfx::SKStrokeJoin::Round, .Dash = 5, .Gap = 5};
    const Stroke wide{.Width = 8, .Cap = gfx::SKStrokeCap::Square};
    const gfx::SKPath expectedThin = *StrokeToPathCore::Outline(rect, thin);
    const gfx::SKPath expectedWide = *StrokeToPathCore::Outline(rect, wide);
    std::atomic<int> mismatches{0};
    auto run = [&](const Stroke& stroke, const gfx::SKPath& expected) {
        for (int i = 0; i < 200; ++i) {
            std::optional<gfx::SKPath> outline = StrokeToPathCore::Outline(rect, stroke);
            if (!outline || !(*outline == expected)) ++mismatches;
        }
    };
    std::thread a(run, std::cref(thin), std::cref(expectedThin));
    std::thread b(run, std::cref(wide), std::cref(expectedWide));
    a.join();
    b.join();
    EXPECT_EQ(mismatches.load(), 0);
}
