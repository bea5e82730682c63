// The vector path's line-end visuals as a path layer's style drives them.
#include <gtest/gtest.h>

#include "StyledTestSupport.h"
#include "model/LineLayer.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;
using Ostrel::Paths::Arrowhead;
using Ostrel::Paths::VazPath;

TEST(PathLineEndsTest, MaxThicknessIsTheWidestVisibleBorderAndAtLeastOne) {
    struct Case {
        std::vector<Maths::Thickness> visible;
        bool hiddenWide;
        float expected;
    };
    const Case cases[] = {
        {{}, true, 1},
        {{Maths::Thickness(0.5f), Maths::Thickness(3)}, false, 3},
        {{Maths::Thickness(0.5f)}, false, 1},
        {{Maths::Thickness(1, 5, 1, 5)}, true, 1}, // per side counts as 1
    };
    for (const Case& c : cases) {
        VazStyle style;
        for (const auto& t : c.visible) {
            auto border = MakeBorder(1);
            border->SetThickness(t);
            style.AddBorder(border);
        }
        if (c.hiddenWide) {
            auto hidden = MakeBorder(9);
            hidden->SetIsEnabled(false);
            style.AddBorder(hidden);
        }
        EXPECT_FLOAT_EQ(VazPath::GetMaxThickness(style.VisibleBorderThicknesses()), c.expected);
    }
}

TEST(PathLineEndsTest, VisualsFollowArrowheadsAndThicknessButNotTheCapAlone) {
    auto line = std::make_shared<LineLayer>(std::weak_ptr<Vaz::IDoc>{});
    line->SetSize({100, 0});
    line->UpdatePaths();
    auto border = MakeBorder(2);
    line->Style().AddBorder(border);
    const VazPath& path = line->Path();
    EXPECT_FALSE(path.NozzleVisuals()); // no arrowhead: none

    line->Style().SetEndArrowhead(Arrowhead::Arrow);
    path.SkPath();
    ASSERT_TRUE(path.NozzleVisuals());
    ASSERT_TRUE(path.NozzleVisuals()->End);
    EXPECT_FALSE(path.NozzleVisuals()->Start);
    gfx::SKRect body = path.NozzleVisuals()->Body->TightBounds();
    EXPECT_FLOAT_EQ(body.right, 100); // an open chevron: the body runs on to its tip

    // A square cap stops the body short of the tip, but the cap alone does not rebuild the visuals.
    line->Style().SetLineCap(LineCap::Square);
    EXPECT_EQ(path.NozzleVisuals()->Body->TightBounds(), body);

    border->SetThickness(Maths::Thickness(6));
    EXPECT_FLOAT_EQ(path.NozzleVisuals()->Body->TightBounds().right, 97); // rebuilt, now with the cap

    line->Style().SetStartArrowhead(Arrowhead::Circle);
    EXPECT_TRUE(path.NozzleVisuals()->Start);

    // Geometry changes drop the visuals with the drawable path; they are rebuilt with it.
    line->Resize(ResizeReasons::Default, 200, 0);
    path.SkPath();
    EXPECT_GT(path.NozzleVisuals()->Body->TightBounds().right, 150);
}
