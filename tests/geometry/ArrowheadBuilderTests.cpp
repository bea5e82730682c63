#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "PathTestHelpers.h"
#include "geometry/ArrowheadBuilder.h"
#include "geometry/VazPath.h"
#include "geometry/VazPathBasic.h"
#include "gfx/SKPathMeasure.h"

using namespace Ostrel;
using namespace Ostrel::Paths;

using Ostrel::Paths::Testing::Corner;

namespace {

VazPath OpenPath(std::vector<Vertex> vertices) {
    VazPath path;
    path.SetVertexes(vertices);
    path.SetIsClosed(false);
    return path;
}

VazPath Line100() { return OpenPath({Corner(0, 0), Corner(100, 0)}); }

ArrowheadVisuals Visuals(const VazPath& path, Arrowhead start, Arrowhead end,
                         gfx::SKStrokeCap cap = gfx::SKStrokeCap::Butt, float thickness = 1) {
    auto skPath = path.SkPath();
    std::optional<ArrowheadVisuals> visuals =
        ArrowheadBuilder::GetVisuals(path, skPath.get(), start, end, cap, thickness);
    EXPECT_TRUE(visuals.has_value());
    return visuals.value_or(ArrowheadVisuals{});
}

void ExpectPoint(gfx::SKPoint actual, float x, float y, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

} // namespace

TEST(ArrowheadBuilderTests, FilledArrowTrimsTheBodyAndPointsAlongTheLine) {
    ArrowheadVisuals v = Visuals(Line100(), Arrowhead::None, Arrowhead::ArrowFilled);
    ASSERT_TRUE(v.Body && v.End);
    EXPECT_FALSE(v.Start);
    ExpectPoint(v.Body->FirstPoint(), 0, 0);
    ExpectPoint(v.Body->LastPoint(), 92, 0);
    // Size 4: the tip on the line end, the base 8 units back.
    ASSERT_EQ(v.End->PointCount(), 3);
    ExpectPoint(v.End->GetPoint(0), 100, 0);
    ExpectPoint(v.End->GetPoint(1), 92, 4);
    ExpectPoint(v.End->GetPoint(2), 92, -4);
    EXPECT_TRUE(v.End->IsLastContourClosed());
}

TEST(ArrowheadBuilderTests, OpenArrowBodyRunsOnToTheTip) {
    ArrowheadVisuals v = Visuals(Line100(), Arrowhead::None, Arrowhead::Arrow);
    ASSERT_TRUE(v.Body && v.End);
    ExpectPoint(v.Body->LastPoint(), 100, 0);
    ASSERT_EQ(v.End->PointCount(), 3);
    ExpectPoint(v.End->GetPoint(0), 92, 4);
    ExpectPoint(v.End->GetPoint(1), 100, 0);
    ExpectPoint(v.End->GetPoint(2), 92, -4);
    EXPECT_FALSE(v.End->IsLastContourClosed());
}

TEST(ArrowheadBuilderTests, TrimByKindAtBothEnds) {
    struct Case {
        Arrowhead kind;
        gfx::SKStrokeCap cap;
        float bodyStart; // where the body begins for that kind at the start
        float bodyEnd;   // where it ends for that kind at the end
    };
    const Case cases[] = {
        {Arrowhead::ArrowFilled, gfx::SKStrokeCap::Butt, 8, 92},
        {Arrowhead::ArrowFilled, gfx::SKStrokeCap::Square, 8.5f, 91.5f},
        {Arrowhead::Arrow, gfx::SKStrokeCap::Butt, 0, 100},
        {Arrowhead::Arrow, gfx::SKStrokeCap::Square, 0.5f, 99.5f}, // the square cap reaches the tip
        {Arrowhead::Line, gfx::SKStrokeCap::Butt, 0, 100},
        {Arrowhead::Circle, gfx::SKStrokeCap::Butt, 4, 96},
        {Arrowhead::CircleFilled, gfx::SKStrokeCap::Round, 4, 96},
        {Arrowhead::Square, gfx::SKStrokeCap::Butt, 4, 96},
        {Arrowhead::SquareFilled, gfx::SKStrokeCap::Square, 4.5f, 95.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ArrowheadVisuals atStart = Visuals(Line100(), c.kind, Arrowhead::None, c.cap);
        ArrowheadVisuals atEnd = Visuals(Line100(), Arrowhead::None, c.kind, c.cap);
        ASSERT_TRUE(atStart.Body && atEnd.Body && atStart.Start && atEnd.End);
        EXPECT_NEAR(atStart.Body->FirstPoint().x, c.bodyStart, 1e-3);
        EXPECT_NEAR(atStart.Body->LastPoint().x, 100, 1e-3);
        EXPECT_NEAR(atEnd.Body->FirstPoint().x, 0, 1e-3);
        EXPECT_NEAR(atEnd.Body->LastPoint().x, c.bodyEnd, 1e-3);
    }
}

TEST(ArrowheadBuilderTests, ShapesAtTheStartFaceBackAlongThePath) {
    ArrowheadVisuals v = Visuals(Line100(), Arrowhead::SquareFilled, Arrowhead::Line);
    ASSERT_TRUE(v.Start && v.End);
    // A square of side 2s centred on the start; a bar across the end.
    EXPECT_EQ(v.Start->TightBounds(), gfx::SKRect::Create(-4, -4, 8, 8));
    ASSERT_EQ(v.End->PointCount(), 2);
    EXPECT_NEAR(v.End->GetPoint(0).x, 100, 1e-4);
    EXPECT_NEAR(std::abs(v.End->GetPoint(0).y), 4, 1e-4);
    EXPECT_NEAR(v.End->GetPoint(1).x, 100, 1e-4);
    EXPECT_NEAR(v.End->GetPoint(0).y, -v.End->GetPoint(1).y, 1e-4);
    // Circles are centred on the line end with radius s.
    ArrowheadVisuals circles = Visuals(Line100(), Arrowhead::Circle, Arrowhead::None, gfx::SKStrokeCap::Butt, 3);
    ASSERT_TRUE(circles.Start);
    EXPECT_EQ(circles.Start->TightBounds(), gfx::SKRect::Create(-8, -8, 16, 16));
}

TEST(ArrowheadBuilderTests, ShortEndSegmentsAddUpToTheTrim) {
    // The last segment (3 long) lies inside the trim circle of radius 8 around (100, 3); the one before it
    // crosses the circle at x = 100 − √55.
    VazPath path = OpenPath({Corner(0, 0), Corner(100, 0), Corner(100, 3)});
    ArrowheadVisuals v = Visuals(path, Arrowhead::None, Arrowhead::ArrowFilled);
    ASSERT_TRUE(v.Body && v.End);
    // The trim circle is four cubics, a little off the true circle.
    const float crossing = 100 - std::sqrt(55.0f);
    ExpectPoint(v.Body->LastPoint(), crossing, 0, 0.01f);
    gfx::SKPathMeasure measure(*v.Body);
    EXPECT_NEAR(measure.Length(), crossing, 0.01f);
    // The triangle points from the tip towards the crossing.
    ExpectPoint(v.End->GetPoint(0), 100, 3);
    const float angle = std::atan2(-3.0f, crossing - 100);
    ExpectPoint(v.End->GetPoint(1), 100 + 8 * std::cos(angle) + 4 * std::sin(angle),
                3 + 8 * std::sin(angle) - 4 * std::cos(angle), 0.01f);
}

TEST(ArrowheadBuilderTests, CurvedBodyEndsOnTheTrimCircle) {
    Vertex a({0, 0}, {0, -50}, {0, 0}, 0, CurveMode::OnlyFrom, true, false);
    Vertex b({100, 0}, {100, 0}, {100, -50}, 0, CurveMode::OnlyTo, false, true);
    VazPath path = OpenPath({a, b});
    ArrowheadVisuals v = Visuals(path, Arrowhead::Circle, Arrowhead::Circle, gfx::SKStrokeCap::Butt, 2);
    ASSERT_TRUE(v.Body);
    // The trim is an arc length on the curve; the body is cut at that length along the measured (chorded)
    // path, so it ends close to the circle of radius s = 6, and symmetrically at both ends.
    gfx::SKPoint first = v.Body->FirstPoint();
    gfx::SKPoint last = v.Body->LastPoint();
    EXPECT_NEAR(std::hypot(first.x, first.y), 6, 0.25);
    EXPECT_NEAR(std::hypot(last.x - 100, last.y), 6, 0.25);
    EXPECT_NEAR(first.x, 100 - last.x, 1e-3);
    EXPECT_NEAR(first.y, last.y, 1e-3);
}

TEST(ArrowheadBuilderTests, PathsThatTakeNoArrowheads) {
    VazPath closed = Line100();
    closed.SetIsClosed(true);
    ArrowheadVisuals v = Visuals(closed, Arrowhead::ArrowFilled, Arrowhead::ArrowFilled);
    EXPECT_FALSE(v.Start);
    EXPECT_FALSE(v.End);
    ASSERT_TRUE(v.Body);
    EXPECT_EQ(*v.Body, *closed.SkPath());

    VazPath line = Line100();
    EXPECT_FALSE(ArrowheadBuilder::GetVisuals(line, line.SkPath().get(), Arrowhead::None, Arrowhead::None,
                                              gfx::SKStrokeCap::Butt, 1));
    auto withoutSkPath =
        ArrowheadBuilder::GetVisuals(line, nullptr, Arrowhead::Arrow, Arrowhead::None, gfx::SKStrokeCap::Butt, 1);
    ASSERT_TRUE(withoutSkPath);
    EXPECT_FALSE(withoutSkPath->Start || withoutSkPath->Body || withoutSkPath->End);
}

TEST(ArrowheadBuilderTests, WholePathInsideTheCircleKeepsItsLength) {
    // 5 units long, trim radius 8: no trim, the shape points towards the other end.
    VazPath path = OpenPath({Corner(0, 0), Corner(0, 5)});
    ArrowheadVisuals v = Visuals(path, Arrowhead::None, Arrowhead::ArrowFilled);
    ASSERT_TRUE(v.Body && v.End);
    EXPECT_EQ(*v.Body, *path.SkPath());
    ExpectPoint(v.End->GetPoint(0), 0, 5);
    ExpectPoint(v.End->GetPoint(1), -4, -3);
}

TEST(ArrowheadBuilderTests, ListMapsShapesAndSharesTheCombinedBody) {
    VazPath first = Line100();
    VazPath second = OpenPath({Corner(0, 10), Corner(100, 10)});
    const Maths::Matrix moved(1, 0, 10, 0, 1, 20);
    std::array<std::pair<const VazPath*, Maths::Matrix>, 2> pairs{{{&first, moved}, {&second, moved}}};
    gfx::SKPath combinedPath;
    combinedPath.AddRect(gfx::SKRect::Create(0, 0, 5, 5));
    VazPathBasic combined(combinedPath, true, true);

    auto both = ArrowheadBuilder::GetVisuals(pairs, &combined, Arrowhead::None, Arrowhead::ArrowFilled,
                                             gfx::SKStrokeCap::Butt, 1);
    ASSERT_TRUE(both && both->size() == 2);
    ExpectPoint((*both)[1].End->GetPoint(0), 110, 30);
    EXPECT_EQ(*(*both)[0].Body, combinedPath);
    auto withoutCombined = ArrowheadBuilder::GetVisuals(pairs, nullptr, Arrowhead::None, Arrowhead::ArrowFilled,
                                                        gfx::SKStrokeCap::Butt, 1);
    ASSERT_TRUE(withoutCombined);
    EXPECT_FALSE((*withoutCombined)[0].Body);

    auto one = ArrowheadBuilder::GetVisuals(std::span(pairs).first(1), &combined, Arrowhead::None,
                                            Arrowhead::ArrowFilled, gfx::SKStrokeCap::Butt, 1);
    ASSERT_TRUE(one && one->size() == 1 && (*one)[0].Body);
    ExpectPoint((*one)[0].Body->LastPoint(), 102, 20);

    EXPECT_FALSE(
        ArrowheadBuilder::GetVisuals(pairs, &combined, Arrowhead::None, Arrowhead::None, gfx::SKStrokeCap::Butt, 1));
    EXPECT_FALSE(ArrowheadBuilder::GetVisuals(std::span<const std::pair<const VazPath*, Maths::Matrix>>(), &combined,
                                              Arrowhead::Arrow, Arrowhead::None, gfx::SKStrokeCap::Butt, 1));
}
