#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "model/layout/GroupLayoutStrategy.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

TEST(LayoutHelperTest, ChangingTheStrategy) {
    auto frame = std::make_shared<FrameLayer>(std::weak_ptr<Vaz::IDoc>{});
    auto child = MakeRect(0, 0, 10, 10);
    frame->Layers().Add(child);
    EXPECT_EQ(LayoutHelper::ConstructLayoutStrategy(*child, LayoutStrategyType::AutoLayout), nullptr);
    EXPECT_EQ(LayoutHelper::ConstructLayoutStrategy(*frame, LayoutStrategyType::None), nullptr);

    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    auto* strategy = dynamic_cast<AutoLayoutStrategy*>(frame->LayoutStrategy());
    ASSERT_NE(strategy, nullptr);
    EXPECT_TRUE(child->InsideAutoLayout());
    strategy->SetSpacing(9);
    // Asking again keeps the strategy and its settings.
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::AutoLayout);
    EXPECT_EQ(frame->LayoutStrategy(), strategy);
    EXPECT_EQ(strategy->Spacing(), 9);

    // Removing it takes the children out of layout: fill and absolute flags and limits go.
    child->SetLayerFlag(LayerFlags::LayoutStretch, true);
    child->SetLayerFlag(LayerFlags::LayoutGrowStretch, true);
    child->SetLayerFlag(LayerFlags::LayoutFixPos, true);
    child->LayoutProperties().MinWidth = 5;
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::None);
    EXPECT_EQ(frame->LayoutStrategy(), nullptr);
    EXPECT_FALSE(child->HasLayerFlag(LayerFlags::LayoutStretch) || child->HasLayerFlag(LayerFlags::LayoutGrowStretch) ||
                 child->HasLayerFlag(LayerFlags::LayoutFixPos));
    EXPECT_FALSE(child->HasLayoutProperties());
    EXPECT_FALSE(child->InsideAutoLayout());

    // A layer that is not a layout layer is left alone.
    LayoutHelper::ChangeLayoutStrategy(*child, LayoutStrategyType::Group);
    EXPECT_EQ(child->LayoutStrategy(), nullptr);
    LayoutHelper::ChangeLayoutStrategy(*frame, LayoutStrategyType::Group);
    EXPECT_NE(dynamic_cast<GroupLayoutStrategy*>(frame->LayoutStrategy()), nullptr);
    EXPECT_EQ(LayoutHelper::GetRightResizeReasons(*frame), ResizeReasons::GroupBoundsUpdate);
    EXPECT_EQ(LayoutHelper::GetRightResizeReasons(*child), ResizeReasons::AutoLayout);
}

TEST(LayoutHelperTest, LimitsApplyInsideLayoutOrWhenForced) {
    auto loose = MakeRect(0, 0, 10, 10);
    loose->LayoutProperties().MinWidth = 50;
    loose->LayoutProperties().MaxHeight = 5;
    EXPECT_EQ(LayoutHelper::ApplyMinMax(*loose, false, 10, 10), (gfx::SKSize{10, 10}));
    EXPECT_EQ(LayoutHelper::ApplyMinMax(*loose, true, 10, 10), (gfx::SKSize{50, 5}));
    auto frame = AutoFrame();
    frame->Layers().Add(loose);
    EXPECT_EQ(LayoutHelper::ApplyMinMax(*loose, false, 10, 10), (gfx::SKSize{50, 5}));
    EXPECT_EQ(LayoutHelper::Constrain(10, 30, 20, 20), (gfx::SKSize{10, 20}));

    // A fresh record has no limits.
    LayoutProperties fresh;
    EXPECT_EQ(fresh.MaxWidth, kInf);
    EXPECT_EQ(fresh.MaxHeight, kInf);
    auto plain = MakeRect(0, 0, 1, 1);
    EXPECT_FALSE(plain->HasMinMaxSize());
}

TEST(LayoutHelperTest, RectangleAndPaddingEdits) {
    gfx::SKRect r{10, 20, 30, 40};
    EXPECT_EQ(LayoutHelper::WithWidth(r, 5), (gfx::SKRect{10, 20, 15, 40}));
    EXPECT_EQ(LayoutHelper::WithHeight(r, 5), (gfx::SKRect{10, 20, 30, 25}));
    EXPECT_EQ(LayoutHelper::WithLeftAndWidth(r, 0, 5), (gfx::SKRect{0, 20, 5, 40}));
    EXPECT_EQ(LayoutHelper::WithTopAndHeight(r, 0, 5), (gfx::SKRect{10, 0, 30, 5}));

    struct Case {
        Maths::Thickness result;
        float left, top, right, bottom;
        bool uniform;
    };
    Maths::Thickness four(4);
    const Case cases[] = {
        {LayoutHelper::WithLeft(four, 6), 6, 4, 4, 4, false},
        {LayoutHelper::WithTop(four, 6), 4, 6, 4, 4, false},
        {LayoutHelper::WithRight(four, 6), 4, 4, 6, 4, false},
        {LayoutHelper::WithBottom(four, 6), 4, 4, 4, 6, false},
        {LayoutHelper::WithLeftAndRight(four, 1, 2), 1, 4, 2, 4, false},
        {LayoutHelper::WithTopAndBottom(four, 1, 2), 4, 1, 4, 2, false},
        {LayoutHelper::WithLeft(LayoutHelper::WithLeft(four, 6), 4), 4, 4, 4, 4, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Maths::Thickness(c.left, c.top, c.right, c.bottom));
        EXPECT_EQ(c.result.IsUniform(), c.uniform);
    }
}

TEST(LayoutHelperTest, InsertIndexFollowsTheMiddlesOfTheChildren) {
    auto frame = AutoFrame(100, 50);
    frame->SetPos(1000, 0); // the point is in document space
    EXPECT_EQ(LayoutHelper::TryGetInsertDesiredIndex(*frame, {0, 0}), 0);
    frame->Layers().Add(MakeRect(0, 0, 20, 50));  // middle 10
    frame->Layers().Add(MakeRect(30, 0, 20, 50)); // middle 40
    struct Case {
        float x, y;
        int index;
    };
    const Case horizontal[] = {{1005, 10, 0}, {1010, 10, 1}, {1039, 10, 1}, {1045, 10, 2}, {1020, 60, 2}, {995, 10, 2}};
    for (const Case& c : horizontal)
        EXPECT_EQ(LayoutHelper::TryGetInsertDesiredIndex(*frame, {c.x, c.y}), c.index) << c.x << "," << c.y;

    AutoOf(*frame).SetOrientation(LayoutOrientation::Vertical);
    frame->Layers().At(0)->SetPos(0, 0); // middle y 25
    frame->Layers().At(1)->SetPos(0, 0);
    frame->Layers().At(1)->SetPosY(50); // middle y 75
    const Case vertical[] = {{1010, 10, 0}, {1010, 30, 1}, {1010, 90, 2}, {1200, 10, 2}};
    for (const Case& c : vertical)
        EXPECT_EQ(LayoutHelper::TryGetInsertDesiredIndex(*frame, {c.x, c.y}), c.index) << c.x << "," << c.y;

    auto plain = std::make_shared<FrameLayer>(std::weak_ptr<Vaz::IDoc>{});
    EXPECT_EQ(LayoutHelper::TryGetInsertDesiredIndex(*plain, {0, 0}), std::nullopt);
}
