// Behaviours for flyouts, tool tips, presses and drops.
#include "UiTestSupport.h"

#include "platform/ui/behaviors/OverlayBehaviors.h"
#include "platform/ui/controls/Flyout.h"
#include "platform/ui/controls/ToolTip.h"

namespace Ostrel::UI::Testing {

namespace {

std::shared_ptr<Border> BehaviorBox(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF808080));
    return b;
}

// Records the calls a drop handler gets.
class RecordingDropHandler final : public IDropHandler {
public:
    std::vector<std::string> calls;
    std::vector<std::pair<Interactive*, DragEventArgs*>> seen;
    bool Enter(Interactive& s, DragEventArgs& e, const Value&, const Value&) override { return Record("enter", s, e); }
    bool Over(Interactive& s, DragEventArgs& e, const Value&, const Value&) override { return Record("over", s, e); }
    bool Drop(Interactive& s, DragEventArgs& e, const Value&, const Value&) override { return Record("drop", s, e); }
    void Leave(Interactive& s, DragEventArgs& e) override { Record("leave", s, e); }

private:
    bool Record(const char* call, Interactive& s, DragEventArgs& e) {
        calls.push_back(call);
        seen.emplace_back(&s, &e);
        return true;
    }
};

} // namespace

class OverlayBehaviors : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = std::make_shared<Canvas>();
        canvas->SetBackground(Brush(0xFFFFFFFF));
        target = BehaviorBox(40, 20);
        Canvas::SetLeft(*target, 50);
        Canvas::SetTop(*target, 40);
        canvas->Children().Add(target);
        Show(canvas);
        flyout = std::make_shared<Flyout>();
        flyout->SetContent(Value(BehaviorBox(10, 10)));
    }
    void TearDown() override {
        flyout.reset();
        target.reset();
        canvas.reset();
        UiTest::TearDown();
    }

    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<Border> target;
    std::shared_ptr<Flyout> flyout;
};

TEST_F(OverlayBehaviors, OpenFlyoutShowsTheContextFlyoutWhenTheFlagTurnsTrueOnAVisibleControl) {
    FlyoutBase::SetContextFlyout(*target, flyout);
    auto behavior = std::make_shared<OpenFlyoutBehavior>();
    behavior->Attach(target.get());
    target->SetIsVisible(false);
    behavior->SetIsOpen(true);
    EXPECT_FALSE(flyout->IsOpen());
    behavior->SetIsOpen(false);
    target->SetIsVisible(true);
    behavior->SetIsOpen(true);
    EXPECT_TRUE(flyout->IsOpen());
    EXPECT_EQ(flyout->Target(), target.get());
    // Turning it false closes nothing.
    behavior->SetIsOpen(false);
    EXPECT_TRUE(flyout->IsOpen());
    flyout->Hide();
    behavior->Detach();
}

TEST_F(OverlayBehaviors, OpenFlyoutOnLeftButtonShowsTheContextFlyoutOnALeftClickUntilDetached) {
    FlyoutBase::SetContextFlyout(*target, flyout);
    auto behavior = std::make_shared<OpenFlyoutOnLeftButtonBehavior>();
    behavior->Attach(target.get());
    Impl().Click(Point(60, 45));
    EXPECT_TRUE(flyout->IsOpen());
    flyout->Hide();
    behavior->Detach();
    Impl().Click(Point(60, 45));
    EXPECT_FALSE(flyout->IsOpen());
}

TEST_F(OverlayBehaviors, DisableToolTipHitTestLetsThePointerThroughTheHost) {
    int pressesBelow = 0;
    target->AddHandler<PointerPressedEventArgs>(InputElement::PointerPressedEvent,
                                                [&](Interactive&, PointerPressedEventArgs&) { ++pressesBelow; });
    auto inside = BehaviorBox(20, 10);
    auto behavior = std::make_shared<DisableToolTipHitTestBehavior>();
    behavior->Attach(inside.get());
    auto popup = std::make_shared<Popup>();
    popup->SetChild(inside);
    popup->SetPlacementTarget(target);
    popup->SetPlacement(PlacementMode::BottomEdgeAlignedLeft);
    popup->SetVerticalOffset(-20);
    popup->Open();
    m_platform.RunJobs();
    ASSERT_EQ(popup->Host()->Bounds(), Rect(50, 40, 20, 10));
    EXPECT_FALSE(popup->Host()->IsHitTestVisible());
    Impl().Click(Point(55, 45));
    EXPECT_EQ(pressesBelow, 1);
    popup->Close();
    behavior->Detach();
}

TEST_F(OverlayBehaviors, ToolTipHelperClosesItsPopupOrToolTipWhenIsClosedTurnsTrue) {
    auto popup = std::make_shared<Popup>();
    popup->SetChild(BehaviorBox(10, 10));
    popup->SetPlacementTarget(target);
    popup->Open();
    auto forPopup = std::make_shared<ToolTipHelperBehavior>();
    forPopup->Attach(popup.get());
    forPopup->SetIsClosed(true);
    EXPECT_FALSE(popup->IsOpen());

    auto tip = std::make_shared<ToolTip>();
    ToolTip::SetTip(*target, Value(tip));
    ToolTip::SetIsOpen(*target, true);
    auto forTip = std::make_shared<ToolTipHelperBehavior>();
    forTip->Attach(tip.get());
    forTip->SetIsClosed(false);
    EXPECT_TRUE(ToolTip::GetIsOpen(*target));
    forTip->SetIsClosed(true);
    EXPECT_FALSE(ToolTip::GetIsOpen(*target));
    forPopup->Detach();
    forTip->Detach();
}

TEST_F(OverlayBehaviors, HandleClicksKeepsPressesAndReleasesFromTheParents) {
    int parentSaw = 0;
    canvas->AddHandler<PointerPressedEventArgs>(InputElement::PointerPressedEvent,
                                                [&](Interactive&, PointerPressedEventArgs&) { ++parentSaw; });
    canvas->AddHandler<PointerReleasedEventArgs>(InputElement::PointerReleasedEvent,
                                                 [&](Interactive&, PointerReleasedEventArgs&) { ++parentSaw; });
    auto behavior = std::make_shared<HandleClicksBehavior>();
    behavior->Attach(target.get());
    Impl().Click(Point(60, 45));
    EXPECT_EQ(parentSaw, 0);
    behavior->Detach();
    Impl().Click(Point(60, 45));
    EXPECT_EQ(parentSaw, 2);
}

TEST_F(OverlayBehaviors, DropHandsEachDragEventToTheCurrentHandlerAndOwnsAllowDrop) {
    auto behavior = std::make_shared<DropBehavior>();
    behavior->Attach(target.get());
    EXPECT_TRUE(DragDrop::GetAllowDrop(*target));

    auto raise = [&](const RoutedEvent<DragEventArgs>& event) {
        DragEventArgs e(&event, Value(std::string("file")), &GetWindow(), Point(60, 45));
        target->RaiseEvent(e);
        return e;
    };
    // Without a handler the events go nowhere.
    raise(DragDrop::DragEnterEvent);

    auto first = std::make_shared<RecordingDropHandler>();
    behavior->SetHandler(first);
    DragEventArgs enter(&DragDrop::DragEnterEvent, Value(), &GetWindow(), Point(60, 45));
    target->RaiseEvent(enter);
    raise(DragDrop::DragOverEvent);
    raise(DragDrop::DragOverEvent);
    auto second = std::make_shared<RecordingDropHandler>();
    behavior->SetHandler(second);
    raise(DragDrop::DragLeaveEvent);
    raise(DragDrop::DropEvent);

    EXPECT_EQ(first->calls, (std::vector<std::string>{"enter", "over", "over"}));
    EXPECT_EQ(first->seen.front().first, target.get());
    EXPECT_EQ(first->seen.front().second, &enter);
    EXPECT_EQ(second->calls, (std::vector<std::string>{"leave", "drop"}));

    // Detaching clears the flag, even one the view had set itself.
    DragDrop::SetAllowDrop(*target, true);
    behavior->Detach();
    EXPECT_FALSE(DragDrop::GetAllowDrop(*target));
    raise(DragDrop::DropEvent);
    EXPECT_EQ(second->calls.size(), 2u);
}

} // namespace Ostrel::UI::Testing
