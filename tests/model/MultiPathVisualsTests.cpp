// The line-end visuals a combination draws for its path layers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StyledTestSupport.h"
#include "model/LineLayer.h"
#include "model/MultiPath.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;
using Ostrel::Paths::Arrowhead;
using Ostrel::Vaz::Paths::MultiPath;
using Layers = std::vector<std::shared_ptr<Layer>>;

namespace {

// A horizontal line of 100 from (x, y) in the group's space.
std::shared_ptr<LineLayer> Line(float x, float y) {
    auto line = std::make_shared<LineLayer>(std::weak_ptr<Vaz::IDoc>{});
    line->SetSize({100, 0});
    line->UpdatePaths();
    line->SetTransform(Maths::Matrix(1, 0, x, 0, 1, y));
    return line;
}

// A group style with one visible border of the given width.
std::shared_ptr<VazStyle> StyleWithBorder(float width) {
    auto style = std::make_shared<VazStyle>();
    style->AddBorder(MakeBorder(width));
    return style;
}

void ExpectBounds(const std::optional<gfx::SKPath>& path, gfx::SKRect expected) {
    ASSERT_TRUE(path);
    gfx::SKRect actual = path->TightBounds();
    EXPECT_NEAR(actual.left, expected.left, 1e-3);
    EXPECT_NEAR(actual.top, expected.top, 1e-3);
    EXPECT_NEAR(actual.right, expected.right, 1e-3);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3);
}

} // namespace

TEST(MultiPathVisualsTests, NoneWithoutStyleLayersOrArrowheads) {
    auto arrows = StyleWithBorder(1);
    arrows->SetEndArrowhead(Arrowhead::ArrowFilled);
    EXPECT_FALSE(MultiPath(Layers{Line(0, 0)}, gfx::SKPathFillType::Winding, nullptr).NozzlesVisuals());
    EXPECT_FALSE(MultiPath(Layers{}, gfx::SKPathFillType::Winding, arrows).NozzlesVisuals());
    EXPECT_FALSE(MultiPath(Layers{Line(0, 0)}, gfx::SKPathFillType::Winding, StyleWithBorder(1)).NozzlesVisuals());
    gfx::SKPath text;
    text.AddRect({0, 0, 10, 10});
    EXPECT_FALSE(MultiPath(text).NozzlesVisuals());
}

TEST(MultiPathVisualsTests, OneLineIsDecoratedInTheGroupSpace) {
    // Thickness 1: size 4, the filled arrow cuts the body 8 units before its tip at (110, 20).
    auto style = StyleWithBorder(1);
    style->SetEndArrowhead(Arrowhead::ArrowFilled);
    MultiPath multi(Layers{Line(10, 20)}, gfx::SKPathFillType::Winding, style);
    const auto& visuals = multi.NozzlesVisuals();
    ASSERT_TRUE(visuals);
    ASSERT_EQ(visuals->size(), 1u);
    EXPECT_FALSE((*visuals)[0].Start);
    ExpectBounds((*visuals)[0].Body, {10, 20, 102, 20});
    ExpectBounds((*visuals)[0].End, {102, 16, 110, 24});
}

TEST(MultiPathVisualsTests, RebuiltWhenTheKindsOrThicknessChange) {
    auto style = StyleWithBorder(1);
    style->SetEndArrowhead(Arrowhead::ArrowFilled);
    MultiPath multi(Layers{Line(10, 20)}, gfx::SKPathFillType::Winding, style);
    ASSERT_TRUE(multi.NozzlesVisuals());

    // The cap alone keeps the cached visuals (a square cap would lengthen the cut by half the thickness).
    style->SetLineCap(LineCap::Square);
    ExpectBounds((*multi.NozzlesVisuals())[0].Body, {10, 20, 102, 20});

    // A start arrowhead: rebuilt, now with the square cap (trim 4 + 0.5).
    style->SetStartArrowhead(Arrowhead::Circle);
    ASSERT_TRUE(multi.NozzlesVisuals());
    ExpectBounds((*multi.NozzlesVisuals())[0].Start, {6, 16, 14, 24});
    ExpectBounds((*multi.NozzlesVisuals())[0].Body, {14.5f, 20, 101.5f, 20});

    // A wider border: size 8 for thickness 3.
    style->Borders()[0]->SetThickness(Maths::Thickness(3));
    ExpectBounds((*multi.NozzlesVisuals())[0].End, {94, 12, 110, 28});

    // Both kinds back to None: none; and back again gives the same visuals as before.
    style->SetStartArrowhead(Arrowhead::None);
    style->SetEndArrowhead(Arrowhead::None);
    EXPECT_FALSE(multi.NozzlesVisuals());
    style->SetEndArrowhead(Arrowhead::ArrowFilled);
    ExpectBounds((*multi.NozzlesVisuals())[0].End, {94, 12, 110, 28});
}

TEST(MultiPathVisualsTests, SeveralLinesShareTheCombinedBody) {
    auto hidden = Line(10, 80);
    hidden->SetIsVisible(false);
    auto style = StyleWithBorder(1);
    style->SetStartArrowhead(Arrowhead::Line);
    MultiPath multi(Layers{Line(10, 20), hidden, Line(10, 50)}, gfx::SKPathFillType::Winding, style);
    const auto& visuals = multi.NozzlesVisuals();
    ASSERT_TRUE(visuals);
    ASSERT_EQ(visuals->size(), 2u); // the hidden line has none
    ASSERT_TRUE(multi.Combined());
    const float starts[] = {20, 50};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ExpectBounds((*visuals)[i].Body, multi.Combined()->SkPath().TightBounds());
        ExpectBounds((*visuals)[i].Start, {10, starts[i] - 4, 10, starts[i] + 4});
        EXPECT_FALSE((*visuals)[i].End);
    }
}
