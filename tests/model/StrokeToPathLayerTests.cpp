// Borders outlined from layers of the tree rather than from plain values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StyledTestSupport.h"
#include "model/GroupLayer.h"
#include "model/LayerFlags.h"
#include "model/LineLayer.h"
#include "model/OvalLayer.h"
#include "model/RectangleLayer.h"
#include "model/StrokeToPath.h"
#include "support/ShapeExpect.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;
using Ostrel::Vaz::Paths::StrokeLayerInfo;
using Ostrel::Vaz::Paths::StrokeToPath;
using Kind = StrokeLayerInfo::LayerKind;

using Ostrel::Testing::ExpectShape;
using Ostrel::Testing::Probe;

namespace {

const Maths::Matrix At10x20(1, 0, 10, 0, 1, 20);

// A 100 × 50 rectangle primitive at (10, 20) with one border.
std::shared_ptr<RectangleLayer> MakeRectangle(Maths::Thickness thickness, BorderPosition position) {
    auto layer = std::make_shared<RectangleLayer>(std::weak_ptr<Vaz::IDoc>{});
    layer->SetSize({100, 50});
    layer->UpdatePaths();
    layer->SetTransform(At10x20);
    auto border = MakeBorder(1, position);
    border->SetThickness(thickness);
    layer->Style().AddBorder(border);
    return layer;
}

std::optional<gfx::SKPath> OutlineFirstBorder(StyledLayer& layer) {
    return StrokeToPath::DrawStroke(layer.CombinedPath(), *layer.Style().Borders()[0], layer.Style(), layer);
}

} // namespace

TEST(StrokeToPathLayerTests, RectangleLayerFourUnitBorderByPosition) {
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
        auto layer = MakeRectangle(Maths::Thickness(4), c.position);
        ExpectShape(OutlineFirstBorder(*layer), c.probes, c.bounds);
    }
}

TEST(StrokeToPathLayerTests, PerSideBordersFollowTheEditedFlag) {
    // Left 1, top 2, right 3, bottom 4, inside: cut side by side on an unedited rectangle.
    auto layer = MakeRectangle(Maths::Thickness(1, 2, 3, 4), BorderPosition::Inside);
    ExpectShape(OutlineFirstBorder(*layer),
                {{10.5f, 45, true},
                 {11.5f, 45, false},
                 {60, 21.5f, true},
                 {60, 22.5f, false},
                 {107.5f, 45, true},
                 {106.5f, 45, false},
                 {60, 66.5f, true},
                 {60, 65.5f, false}},
                {10, 20, 110, 70});

    // Once its points are edited it is any path: the per-side border strokes 1 wide.
    layer->SetLayerFlag(LayerFlags::IsEdited, true);
    ExpectShape(OutlineFirstBorder(*layer),
                {{10.5f, 45, true}, {11.5f, 45, false}, {60, 69.5f, true}, {60, 68.5f, false}}, {10, 20, 110, 70});
}

TEST(StrokeToPathLayerTests, AnOpenedRectangleTakesArrowheads) {
    // Edited and opened: (0, 0) → (100, 0) → (100, 50) → (0, 50), ending at (10, 70) in the parent.
    auto layer = MakeRectangle(Maths::Thickness(4), BorderPosition::Center);
    layer->SetLayerFlag(LayerFlags::IsEdited, true);
    layer->Path().SetIsClosed(false);
    layer->Invalidate();
    layer->Style().SetEndArrowhead(Ostrel::Paths::Arrowhead::ArrowFilled);
    auto outline = OutlineFirstBorder(*layer);
    ASSERT_TRUE(outline);
    // Size 10: the filled triangle reaches 5 units off the line, beyond the 2 of the stroke.
    EXPECT_TRUE(outline->Contains(20, 74));
    EXPECT_FALSE(outline->Contains(60, 74));
}

TEST(StrokeToPathLayerTests, LayerInfoByKind) {
    auto rectangle = MakeRectangle(Maths::Thickness(1), BorderPosition::Center);
    auto line = std::make_shared<LineLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto oval = std::make_shared<OvalLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
    line->SetLayerFlag(LayerFlags::IsEdited, true);

    struct Case {
        const char* name;
        const StyledLayer* layer;
        Kind kind;
        const Ostrel::Paths::VazPath* path;
        bool edited;
    };
    const Case cases[] = {
        {"rectangle", rectangle.get(), Kind::Rectangle, &rectangle->Path(), false},
        {"line", line.get(), Kind::Path, &line->Path(), true},
        {"oval", oval.get(), Kind::Path, &oval->Path(), false},
        {"group", group.get(), Kind::Other, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeLayerInfo info = StrokeToPath::LayerInfo(*c.layer);
        EXPECT_EQ(info.Kind, c.kind);
        EXPECT_EQ(info.Path, c.path);
        EXPECT_EQ(info.IsEdited, c.edited);
    }
    StrokeLayerInfo info = StrokeToPath::LayerInfo(*rectangle);
    EXPECT_EQ(info.Transform.ToSKMatrix().MapPoint(0, 0).x, 10);
    EXPECT_EQ(info.Transform.ToSKMatrix().MapPoint(0, 0).y, 20);
    EXPECT_EQ(info.Width, 100);
    EXPECT_EQ(info.Height, 50);
}
