// Tool tips: shown after the pointer rested for the show delay (on the virtual clock), hidden when it leaves
// or presses, opened and closed directly through ToolTip.IsOpen with their placement.
#include "UiTestSupport.h"

#include "platform/ui/controls/ToolTip.h"

namespace Ostrel::UI::Testing {

class ToolTips : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto canvas = std::make_shared<Canvas>();
        canvas->SetBackground(Brush(0xFFFFFFFF));
        target = std::make_shared<Border>();
        target->SetWidth(40);
        target->SetHeight(20);
        target->SetBackground(Brush(0xFF808080));
        Canvas::SetLeft(*target, 50);
        Canvas::SetTop(*target, 40);
        canvas->Children().Add(target);
        Show(canvas);
    }
    void TearDown() override {
        target.reset();
        UiTest::TearDown();
    }
    void Wait(int ms) { m_platform.AdvanceTime(std::chrono::milliseconds(ms)); }
    Rect TipRect() {
        ToolTip* tip = ToolTip::GetOpenToolTip(*target);
        return tip && tip->OwnerPopup() && tip->OwnerPopup()->Host() ? tip->OwnerPopup()->Host()->Bounds() : Rect();
    }

    std::shared_ptr<Border> target;
};

TEST_F(ToolTips, ShowsAfterTheDelayAtThePointerAndHidesWhenThePointerLeaves) {
    ToolTip::SetTip(*target, Value(std::string("Hello")));
    Impl().MouseMove(Point(60, 45));
    Wait(399);
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    Wait(1);
    ASSERT_TRUE(ToolTip::GetIsOpen(*target));
    ToolTip* tip = ToolTip::GetOpenToolTip(*target);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Content(), Value(std::string("Hello")));
    // Hangs 20 below the pointer.
    EXPECT_EQ(TipRect().Position(), Point(60, 65));
    Impl().MouseMove(Point(150, 90));
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    EXPECT_TRUE(GetWindow().OverlayLayer().Children().Empty());
}

TEST_F(ToolTips, NeverShowsWhenThePointerLeavesOrPressesWithinTheDelay) {
    ToolTip::SetTip(*target, Value(std::string("Hello")));
    ToolTip::SetShowDelay(*target, 100);
    Impl().MouseMove(Point(60, 45));
    Wait(50);
    Impl().MouseMove(Point(150, 90));
    Wait(200);
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));

    Impl().MouseMove(Point(60, 45));
    Wait(50);
    Impl().MouseDown(Point(60, 45));
    Wait(200);
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    Impl().MouseUp(Point(60, 45));

    // A press on an open tip's control hides it.
    Impl().MouseMove(Point(150, 90));
    Impl().MouseMove(Point(61, 45));
    Wait(100);
    ASSERT_TRUE(ToolTip::GetIsOpen(*target));
    Impl().MouseDown(Point(61, 45));
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
}

TEST_F(ToolTips, AControlWithoutATipShowsNothingOnHover) {
    Impl().MouseMove(Point(60, 45));
    Wait(1000);
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    EXPECT_TRUE(GetWindow().OverlayLayer().Children().Empty());
}

// Set in this order by a click that confirms something: the tip, an offset of 4, Bottom, open.
TEST_F(ToolTips, OpeningDirectlyShowsAtOnceWithItsPlacementEvenWithoutATip) {
    ToolTip::SetVerticalOffset(*target, 4);
    ToolTip::SetPlacement(*target, PlacementMode::Bottom);
    ToolTip::SetIsOpen(*target, true);
    m_platform.RunJobs();
    ToolTip* tip = ToolTip::GetOpenToolTip(*target);
    ASSERT_NE(tip, nullptr);
    Rect r = TipRect();
    // Centred under the control, 4 below it.
    EXPECT_DOUBLE_EQ(r.Y, 64);
    EXPECT_DOUBLE_EQ(r.X + r.Width / 2, 70);
    ToolTip::SetIsOpen(*target, false);
    EXPECT_EQ(ToolTip::GetOpenToolTip(*target), nullptr);
}

TEST_F(ToolTips, ATipThatIsAToolTipIsShownItself) {
    auto own = std::make_shared<ToolTip>();
    auto content = std::make_shared<Border>();
    content->SetWidth(20);
    content->SetHeight(10);
    own->SetContent(Value(content));
    ToolTip::SetTip(*target, Value(own));
    ToolTip::SetIsOpen(*target, true);
    m_platform.RunJobs();
    EXPECT_EQ(ToolTip::GetOpenToolTip(*target), own.get());
    EXPECT_EQ(own->OwnerPopup()->Child(), own);
    // The content inside the default look's border (1) and padding (6, 3).
    EXPECT_EQ(TipRect().GetSize(), Size(34, 18));
    EXPECT_TRUE(content->IsAttachedToVisualTree());
}

TEST_F(ToolTips, AnOpenTipClosesWhenItsControlLeavesTheWindow) {
    ToolTip::SetTip(*target, Value(std::string("Hello")));
    ToolTip::SetIsOpen(*target, true);
    m_platform.RunJobs();
    static_cast<::Ostrel::UI::Panel&>(*target->VisualParent()).Children().Remove(target.get());
    m_platform.RunJobs();
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    EXPECT_TRUE(GetWindow().OverlayLayer().Children().Empty());
}

} // namespace Ostrel::UI::Testing
