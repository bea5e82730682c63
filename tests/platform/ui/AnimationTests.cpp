// Key-frame animations and transitions on the headless window's manual clock.
#include "UiTestSupport.h"

#include "platform/ui/animation/Animation.h"

#include <chrono>

namespace Ostrel::UI::Testing {

using namespace std::chrono_literals;

namespace {

class AnimationTest : public UiTest {
protected:
    // Moves the clock to ms after the start.
    void At(int ms) {
        m_platform.AdvanceTime(std::chrono::milliseconds(ms - m_now));
        m_now = ms;
    }
    int m_now = 0;
};

} // namespace

TEST_F(AnimationTest, KeyFramesAtFixedTicks) {
    auto border = std::make_shared<Border>();
    Show(border);
    Animation fade;
    fade.Duration = 100ms;
    fade.Delay = 20ms;
    fade.IterationCount = 2;
    fade.FillMode = FillMode::Both;
    fade.KeyFrames = {KeyFrame{0, {{&Visual::OpacityProperty, 0.0}, {&Layoutable::MarginProperty, Thickness(0)}}},
                      KeyFrame{0.5, {{&Visual::OpacityProperty, 1.0}}},
                      KeyFrame{1, {{&Visual::OpacityProperty, 0.5}, {&Layoutable::MarginProperty, Thickness(10, 20)}}}};
    border->SetValue(Visual::OpacityProperty, 0.7); // a local value: the animation still wins
    auto run = fade.Run(*border);
    int completed = 0;
    auto done = run->Completed().Subscribe([&] { ++completed; });
    struct Case {
        int ms;
        double opacity;
        Thickness margin;
    } cases[] = {
        {0, 0.0, Thickness(0)},                                        // in the delay, filled backwards
        {20, 0.0, Thickness(0)},                                       // starts
        {45, 0.5, Thickness(2.5, 5)},                                  // a quarter: half way to the middle frame
        {70, 1.0, Thickness(5, 10)},                                   // the middle frame
        {95, 0.75, Thickness(7.5, 15)}, {145, 0.5, Thickness(2.5, 5)}, // a quarter into the second iteration
        {240, 0.5, Thickness(10, 20)},                                 // ended: filled forwards with the last frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        At(c.ms);
        EXPECT_NEAR(border->Opacity(), c.opacity, 1e-9);
        EXPECT_EQ(border->Margin(), c.margin);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(run->IsFinished());
}

TEST_F(AnimationTest, FillModesAndInfiniteRuns) {
    auto border = std::make_shared<Border>();
    Show(border);
    Animation blink;
    blink.Duration = 100ms;
    blink.IterationCount = Animation::Infinite;
    blink.KeyFrames = {KeyFrame{0, {{&Visual::OpacityProperty, 0.0}}}, KeyFrame{1, {{&Visual::OpacityProperty, 1.0}}}};
    auto forever = blink.Run(*border);
    At(1050);
    EXPECT_NEAR(border->Opacity(), 0.5, 1e-9);
    EXPECT_FALSE(forever->IsFinished());
    forever->Stop(); // no fill: the animated value goes
    EXPECT_EQ(border->Opacity(), 1);

    // Without a fill mode the values go at the end; the delay shows the element's own value.
    Animation once = blink;
    once.IterationCount = 1;
    once.Delay = 50ms;
    once.Easing = Easings::CubicEaseIn();
    border->SetValue(Visual::OpacityProperty, 0.3);
    auto run = once.Run(*border);
    At(1060);
    EXPECT_EQ(border->Opacity(), 0.3);
    At(1150);
    EXPECT_NEAR(border->Opacity(), 0.125, 1e-9); // cubic ease-in at half time
    At(1300);
    EXPECT_EQ(border->Opacity(), 0.3);
}

TEST_F(AnimationTest, TransitionsAnimateOpacityAndMarginChanges) {
    auto border = std::make_shared<Border>();
    Show(border);
    Transitions transitions(*border, {DoubleTransition(Visual::OpacityProperty, 100ms),
                                      ThicknessTransition(Layoutable::MarginProperty, 200ms)});
    border->SetValue(Visual::OpacityProperty, 0.0);
    border->SetMargin(Thickness(20));
    EXPECT_EQ(border->Opacity(), 1); // starts from the old value
    At(50);
    EXPECT_NEAR(border->Opacity(), 0.5, 1e-9);
    EXPECT_EQ(border->Margin(), Thickness(5));
    At(100);
    EXPECT_EQ(border->Opacity(), 0);
    At(200);
    EXPECT_EQ(border->Margin(), Thickness(20));
    EXPECT_EQ(border->GetValuePriority(Layoutable::MarginProperty), BindingPriority::LocalValue);
}

// A value set by code while a transition runs shows at once and ends the transition; the next change animates
// again.
TEST_F(AnimationTest, ATransitionGivesWayToALocalValueSetWhileItRuns) {
    auto border = std::make_shared<Border>();
    Show(border);
    Transitions transitions(*border, {DoubleTransition(Visual::OpacityProperty, 100ms)});
    border->SetValue(Visual::OpacityProperty, 0.0);
    At(50);
    EXPECT_NEAR(border->Opacity(), 0.5, 1e-9);
    border->SetValue(Visual::OpacityProperty, 0.8);
    EXPECT_EQ(border->Opacity(), 0.8);
    EXPECT_EQ(border->GetValuePriority(Visual::OpacityProperty), BindingPriority::LocalValue);
    At(80);
    EXPECT_EQ(border->Opacity(), 0.8);
    border->SetValue(Visual::OpacityProperty, 0.4);
    At(130);
    EXPECT_NEAR(border->Opacity(), 0.6, 1e-9);
}

} // namespace Ostrel::UI::Testing
