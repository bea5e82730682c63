// Scrolling behaviours on real scroll viewers: auto-scroll to the newest content, bring into view after its
// delay, the wheel turned sideways, the end-of-content command (plain and inverted), scroll-to on demand, the
// vertical-bar flag and the mirrored offset.
#include "UiTestSupport.h"

#include "platform/ui/behaviors/ScrollBehaviors.h"

#include <chrono>

namespace Ostrel::UI::Testing {

namespace {

class CountingCommand final : public ICommand {
public:
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_changed; }
    // The behaviour does not ask.
    bool CanExecute(const std::any&) override { return false; }
    void Execute(const std::any& parameter) override {
        ++executed;
        emptyParameter = !parameter.has_value();
    }
    int executed = 0;
    bool emptyParameter = false;

private:
    CanExecuteChangedEvent m_changed;
};

std::shared_ptr<Border> Filled(double w, double h) {
    auto b = std::make_shared<Border>();
    b->SetWidth(w);
    b->SetHeight(h);
    b->SetBackground(Brush(0xFF336699));
    return b;
}

} // namespace

class ScrollBehaviors : public UiTest {
protected:
    // A 200 × 100 viewer over content of the given size.
    std::shared_ptr<ScrollViewer> MakeViewer(std::shared_ptr<Control> content) {
        MakeWindow(Size(200, 100));
        auto viewer = std::make_shared<ScrollViewer>();
        viewer->SetBackground(Brush(0xFFFFFFFF));
        viewer->SetContent(UI::Value(std::move(content)));
        Show(viewer);
        return viewer;
    }
    // Layout passes until nothing more changes (a scroll in a ScrollChanged handler needs a second one).
    void Settle() {
        for (int i = 0; i < 3; ++i) m_platform.RunJobs();
    }
};

TEST_F(ScrollBehaviors, AutoScrollFollowsGrowingContentUnlessThePointerIsOverTheViewer) {
    auto content = Filled(100, 300);
    auto viewer = MakeViewer(content);
    auto behavior = std::make_shared<AutoScrollBehavior>();
    behavior->SetAutoScroll(true);
    behavior->Attach(viewer.get());
    EXPECT_EQ(viewer->Offset().Y, 200) << "scrolled to the end on attach";

    content->SetHeight(500);
    Settle();
    EXPECT_EQ(viewer->Offset().Y, 400);

    Impl().MouseMove({50, 50});
    content->SetHeight(700);
    Settle();
    EXPECT_EQ(viewer->Offset().Y, 400) << "content does not move under the pointer";

    // Without the flag at attach, nothing follows.
    auto plain = MakeViewer(Filled(100, 300));
    auto off = std::make_shared<AutoScrollBehavior>();
    off->Attach(plain.get());
    EXPECT_EQ(plain->Offset().Y, 0);
    EXPECT_THROW(std::make_shared<AutoScrollBehavior>()->Attach(content.get()), InvalidOperationException);
}

TEST_F(ScrollBehaviors, BringIntoViewWaitsTenMillisecondsAndNeedsTheControlStillAttached) {
    auto column = std::make_shared<StackPanel>();
    auto target = Filled(100, 20);
    column->Children().Add(Filled(100, 500));
    column->Children().Add(target);
    auto viewer = MakeViewer(column);
    auto behavior = std::make_shared<BringIntoViewBehavior>();
    behavior->Attach(target.get());
    behavior->SetValue(BringIntoViewBehavior::IsBringProperty, true);
    m_platform.AdvanceTime(std::chrono::milliseconds(9));
    EXPECT_EQ(viewer->Offset().Y, 0);
    m_platform.AdvanceTime(std::chrono::milliseconds(1));
    EXPECT_EQ(viewer->Offset().Y, 420);

    viewer->ScrollToHome();
    behavior->SetValue(BringIntoViewBehavior::IsBringProperty, false);
    behavior->SetValue(BringIntoViewBehavior::IsBringProperty, true);
    behavior->Detach();
    m_platform.AdvanceTime(std::chrono::milliseconds(20));
    EXPECT_EQ(viewer->Offset().Y, 0) << "detached during the delay";
}

TEST_F(ScrollBehaviors, HorizontalScrollTurnsTheVerticalWheelSidewaysBeforeTheContentSeesIt) {
    auto content = Filled(1000, 1000);
    int contentWheels = 0;
    content->AddHandler<PointerWheelEventArgs>(
        InputElement::PointerWheelChangedEvent, [&](Interactive&, PointerWheelEventArgs&) { ++contentWheels; },
        RoutingStrategies::Tunnel | RoutingStrategies::Bubble);
    auto viewer = MakeViewer(content);
    viewer->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
    m_platform.RunJobs();
    viewer->SetOffset({100, 0});
    auto behavior = std::make_shared<HorizontalScrollBehavior>();
    behavior->Attach(viewer.get());

    Impl().MouseWheel({50, 50}, {0, 1});
    EXPECT_EQ(viewer->Offset(), Vector(92, 0));
    Impl().MouseWheel({50, 50}, {0, -2});
    EXPECT_EQ(viewer->Offset(), Vector(108, 0));
    EXPECT_EQ(contentWheels, 0) << "the viewer took the wheel in the tunnel phase";
    Impl().MouseWheel({50, 50}, {-1, 0});
    EXPECT_EQ(viewer->Offset(), Vector(158, 0)) << "a horizontal wheel is the viewer's own";

    behavior->Detach();
    Impl().MouseWheel({50, 50}, {0, -1});
    EXPECT_EQ(viewer->Offset(), Vector(158, 50));
}

TEST_F(ScrollBehaviors, ScrollEndFiresAtTheEndAndWhileScrollingDownWithinTheGap) {
    auto content = Filled(100, 5000);
    auto viewer = MakeViewer(content);
    auto command = std::make_shared<CountingCommand>();
    auto behavior = std::make_shared<ScrollViewerScrollEndBehavior>();
    behavior->SetValue(ScrollViewerScrollEndBehavior::CommandOnEndProperty, std::shared_ptr<ICommand>(command));
    behavior->Attach(viewer.get());
    struct Step {
        const char* name;
        double offset;
        int fired;
        bool atEnd;
    };
    // The end is at 4900; the gap starts 1200 before the bottom edge reaches 5000.
    for (auto [name, offset, fired, atEnd] : std::vector<Step>{{"far from the end", 3000, 0, false},
                                                               {"down into the gap", 3801, 1, false},
                                                               {"further down in the gap", 3900, 2, false},
                                                               {"up in the gap", 3850, 2, false},
                                                               {"at the end", 4900, 3, true}}) {
        SCOPED_TRACE(name);
        viewer->SetOffset({0, offset});
        m_platform.RunJobs();
        EXPECT_EQ(command->executed, fired);
        EXPECT_EQ(behavior->GetValue(ScrollViewerScrollEndBehavior::IsScrolledToEndProperty), atEnd);
    }
    EXPECT_TRUE(command->emptyParameter);

    behavior->Detach();
    viewer->SetOffset({0, 3900});
    m_platform.RunJobs();
    EXPECT_EQ(command->executed, 3);
}

TEST_F(ScrollBehaviors, InvertedScrollEndFiresNearTheTopAndKeepsTheViewStillWhenContentIsAddedAbove) {
    auto content = Filled(100, 5000);
    auto viewer = MakeViewer(content);
    viewer->SetOffset({0, 2000});
    m_platform.RunJobs();
    auto command = std::make_shared<CountingCommand>();
    auto behavior = std::make_shared<ScrollViewerScrollEndBehavior>();
    behavior->SetValue(ScrollViewerScrollEndBehavior::CommandOnEndProperty, std::shared_ptr<ICommand>(command));
    behavior->SetValue(ScrollViewerScrollEndBehavior::InverseProperty, true);
    behavior->SetGapLimit(500);
    behavior->Attach(viewer.get());

    viewer->SetOffset({0, 600});
    m_platform.RunJobs();
    EXPECT_EQ(command->executed, 0);
    viewer->SetOffset({0, 499});
    m_platform.RunJobs();
    EXPECT_EQ(command->executed, 1);

    content->SetHeight(5300);
    m_platform.RunJobs();
    EXPECT_EQ(viewer->Offset().Y, 799) << "the content shown stays where it was";
}

TEST_F(ScrollBehaviors, ScrollToGoesToEitherEndWhenAskedAndAtAttachWhenAlreadyAsked) {
    auto viewer = MakeViewer(Filled(100, 1000));
    auto behavior = std::make_shared<ScrollViewerScrollToBehavior>();
    behavior->SetValue(ScrollViewerScrollToBehavior::DirectionProperty, ScrollDirection::End);
    behavior->SetValue(ScrollViewerScrollToBehavior::DoScrollProperty, true);
    behavior->Attach(viewer.get());
    EXPECT_EQ(viewer->Offset().Y, 900);

    behavior->SetValue(ScrollViewerScrollToBehavior::DirectionProperty, ScrollDirection::Home);
    EXPECT_EQ(viewer->Offset().Y, 900) << "a direction alone does not scroll";
    behavior->SetValue(ScrollViewerScrollToBehavior::DoScrollProperty, false);
    EXPECT_EQ(viewer->Offset().Y, 900);
    behavior->SetValue(ScrollViewerScrollToBehavior::DoScrollProperty, true);
    EXPECT_EQ(viewer->Offset().Y, 0);
}

TEST_F(ScrollBehaviors, VerticalBarFlagTurnsFalseOnceVisibleContentOverflowsAndNeverBack) {
    auto content = Filled(100, 50);
    auto viewer = MakeViewer(content);
    auto behavior = std::make_shared<ScrollViewerVerticalBarHideBehavior>();
    behavior->SetValue(ScrollViewerVerticalBarHideBehavior::VerticalBarIsHideProperty, true);
    behavior->Attach(viewer.get());
    const auto& flag = ScrollViewerVerticalBarHideBehavior::VerticalBarIsHideProperty;

    viewer->SetIsVisible(false);
    content->SetHeight(300);
    m_platform.RunJobs();
    EXPECT_TRUE(behavior->GetValue(flag)) << "a hidden viewer does not count";
    viewer->SetIsVisible(true);
    content->SetHeight(400);
    m_platform.RunJobs();
    EXPECT_FALSE(behavior->GetValue(flag));
    content->SetHeight(50);
    m_platform.RunJobs();
    EXPECT_FALSE(behavior->GetValue(flag));
}

TEST_F(ScrollBehaviors, VerticalOffsetMirrorsTheViewerBothWays) {
    auto viewer = MakeViewer(Filled(100, 1000));
    auto behavior = std::make_shared<ScrollViewerVerticalOffsetBehavior>();
    behavior->Attach(viewer.get());
    const auto& offset = ScrollViewerVerticalOffsetBehavior::OffsetProperty;
    viewer->SetOffset({0, 300});
    EXPECT_EQ(behavior->GetValue(offset), 300);
    behavior->SetValue(offset, 120.0);
    EXPECT_EQ(viewer->Offset().Y, 120);
    behavior->SetValue(offset, 5000.0);
    EXPECT_EQ(viewer->Offset().Y, 900);
    EXPECT_EQ(behavior->GetValue(offset), 900) << "the viewer's limit comes back";
}

} // namespace Ostrel::UI::Testing
