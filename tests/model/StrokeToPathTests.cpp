#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/PathTestHelpers.h"
#include "geometry/VazPath.h"
#include "model/MultiPath.h"
#include "model/StrokeToPath.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"
#include "support/ShapeExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz::Paths;
using Ostrel::Paths::CurveMode;
using Ostrel::Paths::Vertex;
using Kind = StrokeLayerInfo::LayerKind;

using Ostrel::Paths::Testing::Corner;

using Ostrel::Testing::ExpectShape;
using Ostrel::Testing::Probe;

namespace {

std::shared_ptr<VazBorder> Border(Maths::Thickness thickness, BorderPosition position) {
    auto border = std::make_shared<VazBorder>(gfx::SKColor(0xFF000000u), 1.0f);
    border->SetThickness(thickness);
    border->SetPosition(position);
    return border;
}

// The layer's outline in its parent's space: the box (0, 0, 100, 50) moved by (10, 20).
VazPathBasic Box100x50() {
    gfx::SKPath path;
    path.AddRect({10, 20, 110, 70});
    return {path, true, true};
}

// An unedited rectangle primitive of 100 × 50 at (10, 20).
struct Rectangle {
    Ostrel::Paths::VazPath path;
    StrokeLayerInfo info;

    explicit Rectangle(int vertexCount = 4) {
        std::vector<Vertex> unit{Corner(0, 0), Corner(1, 0), Corner(1, 1), Corner(0, 1)};
        unit.resize(vertexCount);
        path.SetVertexes(unit);
        path.SetTransform(Maths::Matrix(100, 0, 0, 0, 50, 0));
        info.Kind = Kind::Rectangle;
        info.Transform = Maths::Matrix(1, 0, 10, 0, 1, 20);
        info.Width = 100;
        info.Height = 50;
        info.Path = &path;
    }
};

} // namespace

TEST(StrokeToPathTests, FourUnitBorderByPosition) {
    struct Case {
        BorderPosition position;
        std::vector<Probe> probes;
        gfx::SKRect bounds;
    };
    const Case cases[] = {
        {BorderPosition::Center,
         {{8.1f, 45, true}, {11.9f, 45, true}, {7.9f, 45, false}, {12.1f, 45, false}},
         {8, 18, 112, 72}},
        {BorderPosition::Inside,
         {{10.1f, 45, true}, {13.9f, 45, true}, {9.9f, 45, false}, {14.1f, 45, false}},
         {10, 20, 110, 70}},
        {BorderPosition::Outside,
         {{6.1f, 45, true}, {9.9f, 45, true}, {5.9f, 45, false}, {10.1f, 45, false}},
         {6, 16, 114, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        auto border = Border(Maths::Thickness(4), c.position);
        VazStyle style(border);
        ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *border, style, {}), c.probes, c.bounds);
    }
}

TEST(StrokeToPathTests, PerSideThicknessOnRectanglesAndBoxes) {
    // Left 1, top 2, right 3, bottom 4, inside.
    auto border = Border(Maths::Thickness(1, 2, 3, 4), BorderPosition::Inside);
    VazStyle style(border);
    const std::vector<Probe> bands{{10.5f, 45, true},  {11.5f, 45, false},  {60, 21.5f, true}, {60, 22.5f, false},
                                   {107.5f, 45, true}, {106.5f, 45, false}, {60, 66.5f, true}, {60, 65.5f, false}};
    Rectangle rectangle;
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *border, style, rectangle.info), bands, {10, 20, 110, 70});

    StrokeLayerInfo box;
    box.Kind = Kind::Box;
    box.Transform = rectangle.info.Transform;
    box.Width = 100;
    box.Height = 50;
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *border, style, box), bands, {10, 20, 110, 70});

    // Outside on a box: each side grows outwards by its own width.
    auto outside = Border(Maths::Thickness(1, 2, 3, 4), BorderPosition::Outside);
    VazStyle outsideStyle(outside);
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *outside, outsideStyle, box),
                {{9.5f, 45, true}, {8.5f, 45, false}, {112.5f, 45, true}, {113.5f, 45, false}}, {9, 18, 113, 74});
}

TEST(StrokeToPathTests, EditedOrShortRectanglesUseTheUniformRule) {
    // A border of per-side thickness counts as 1 wide when the layer cannot be cut side by side.
    auto border = Border(Maths::Thickness(1, 2, 3, 4), BorderPosition::Inside);
    VazStyle style(border);
    const std::vector<Probe> oneWide{{10.5f, 45, true}, {11.5f, 45, false}, {60, 69.5f, true}, {60, 68.5f, false}};

    Rectangle edited;
    edited.info.IsEdited = true;
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *border, style, edited.info), oneWide, {10, 20, 110, 70});

    // Three vertices: no rounded rectangle to cut by, no reading past the end; the widest side strokes it.
    Rectangle shortPath(3);
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *border, style, shortPath.info),
                {{13.5f, 45, true}, {14.5f, 45, false}}, {10, 20, 110, 70});
}

TEST(StrokeToPathTests, DashesAndInvisibleBorders) {
    gfx::SKPath linePath;
    linePath.MoveTo(0, 0);
    linePath.LineTo(100, 0);
    VazPathBasic line(linePath, false, true);
    auto border = Border(Maths::Thickness(2), BorderPosition::Center);

    VazStyle solid(border);
    solid.SetDash({5, 0});
    auto solidOutline = StrokeToPath::DrawStroke(line, *border, solid, {});
    ASSERT_TRUE(solidOutline);
    EXPECT_TRUE(solidOutline->Contains(7.5f, 0));

    VazStyle dashed(border);
    dashed.SetDash({5, 5});
    auto dashedOutline = StrokeToPath::DrawStroke(line, *border, dashed, {});
    ASSERT_TRUE(dashedOutline);
    EXPECT_TRUE(dashedOutline->Contains(2.5f, 0));
    EXPECT_FALSE(dashedOutline->Contains(7.5f, 0));

    // A zero-thickness border strokes nothing: the shape's own area.
    auto none = Border(Maths::Thickness(0), BorderPosition::Center);
    VazStyle noneStyle(none);
    ExpectShape(StrokeToPath::DrawStroke(Box100x50(), *none, noneStyle, {}), {{60, 45, true}, {9, 45, false}},
                {10, 20, 110, 70});
}

TEST(StrokeToPathTests, PathLayerArrowheads) {
    // A line of 100 at (10, 20): a filled arrow at the start, an open one at the end, dashed 5 on 5 off.
    Ostrel::Paths::VazPath path;
    path.SetVertexes(std::vector<Vertex>{Corner(0, 0), Corner(100, 0)});
    path.SetIsClosed(false);
    StrokeLayerInfo info;
    info.Kind = Kind::Path;
    info.Transform = Maths::Matrix(1, 0, 10, 0, 1, 20);
    info.Path = &path;
    gfx::SKPath parentSpace = *path.SkPath();
    parentSpace.Offset(10, 20);

    auto border = Border(Maths::Thickness(1), BorderPosition::Center);
    VazStyle style(border);
    style.SetStartArrowhead(Ostrel::Paths::Arrowhead::ArrowFilled);
    style.SetEndArrowhead(Ostrel::Paths::Arrowhead::Arrow);
    style.SetDash({5, 5});
    auto outline = StrokeToPath::DrawStroke(VazPathBasic(parentSpace, false, true), *border, style, info);
    ExpectShape(outline,
                {
                    {16, 21, true},     // inside the filled triangle (tip at x = 10, base at x = 18)
                    {20, 20, true},     // the first dash of the trimmed body
                    {25, 20, false},    // its first gap
                    {103, 22, false},   // inside the open chevron
                    {107, 21.5f, true}, // on its arm, where a dash gap would fall
                },
                // Mitred tips reach 0.5 / sin(atan(1 / 2)) = 1.118 beyond the line's ends.
                {8.882f, 15.191f, 111.118f, 24.809f});
}

TEST(StrokeToPathTests, PaintStyleFollowsFillsAndBorders) {
    auto border = Border(Maths::Thickness(3), BorderPosition::Center);
    VazStyle onlyBorder(border);
    auto stroke = StrokeToPath::ApplyStrokeToPaint(onlyBorder);
    EXPECT_FALSE(stroke.AndFill);
    EXPECT_EQ(stroke.Width, 3);

    VazStyle withFill(border);
    withFill.AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF00FF00u)));
    EXPECT_TRUE(StrokeToPath::ApplyStrokeToPaint(withFill).AndFill);

    // Arrowheads are sized for the widest visible uniform border, at least 1.
    std::vector<std::shared_ptr<VazBorder>> borders{Border(Maths::Thickness(3), BorderPosition::Center),
                                                    Border(Maths::Thickness(1, 9, 1, 1), BorderPosition::Center),
                                                    Border(Maths::Thickness(0.5f), BorderPosition::Center)};
    EXPECT_EQ(MultiPath::GetMaxThickness(borders), 3);
    borders[0]->SetIsEnabled(false);
    EXPECT_EQ(MultiPath::GetMaxThickness(borders), 1);
}
