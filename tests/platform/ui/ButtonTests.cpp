// Buttons: clicks by pointer and keyboard, commands that enable and disable them, toggle states and their
// pseudo-classes, radio groups, and repeat buttons on the virtual clock.
#include "UiTestSupport.h"

#include "platform/ui/contracts/ICommand.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ToggleButton.h"

#include <chrono>

namespace Ostrel::UI::Testing {

namespace {

class TestCommand final : public ICommand {
public:
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_changed; }
    bool CanExecute(const std::any&) override { return can; }
    void Execute(const std::any& parameter) override {
        ++executed;
        if (auto* text = std::any_cast<std::string>(&parameter)) lastParameter = *text;
    }
    void SetCan(bool value) {
        can = value;
        m_changed.Raise(*this);
    }

    bool can = true;
    int executed = 0;
    std::string lastParameter;

private:
    CanExecuteChangedEvent m_changed;
};

// A button of 50 × 30 at the window's top left (with a background, so that it takes the pointer).
template <class T>
std::shared_ptr<T> Sized(std::shared_ptr<T> b) {
    b->SetBackground(Brush(0xFFC0C0C0));
    b->SetWidth(50);
    b->SetHeight(30);
    b->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    b->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    return b;
}

} // namespace

class Buttons : public UiTest {
protected:
    int CountClicks(Button& b) {
        auto counter = std::make_shared<int>(0);
        b.AddHandler<RoutedEventArgs>(Button::ClickEvent, [counter](Interactive&, RoutedEventArgs&) { ++*counter; });
        m_counters.push_back(counter);
        return 0;
    }
    int Clicks(std::size_t i = 0) const { return *m_counters.at(i); }
    std::vector<std::shared_ptr<int>> m_counters;
};

TEST_F(Buttons, PointerClicksFollowTheClickModeAndAReleaseAwayCancels) {
    struct Case {
        const char* name;
        ClickMode mode;
        Point releaseAt;
        int afterPress, afterRelease;
    };
    const std::vector<Case> cases = {
        {"release over the button", ClickMode::Release, {20, 20}, 0, 1},
        {"release away from the button", ClickMode::Release, {120, 80}, 0, 0},
        {"click on the press", ClickMode::Press, {120, 80}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_counters.clear();
        auto button = Sized(std::make_shared<Button>());
        button->SetClickMode(c.mode);
        CountClicks(*button);
        Show(button);
        Impl().MouseMove({20, 20});
        Impl().MouseDown({20, 20});
        EXPECT_TRUE(button->IsPressed());
        EXPECT_TRUE(button->GetClasses().Contains(":pressed"));
        EXPECT_EQ(Clicks(), c.afterPress);
        Impl().MouseMove(c.releaseAt);
        Impl().MouseUp(c.releaseAt);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(Clicks(), c.afterRelease);
    }
}

TEST_F(Buttons, EnterClicksAtOnceAndSpaceOnItsRelease) {
    auto button = Sized(std::make_shared<Button>());
    CountClicks(*button);
    Show(button);
    ASSERT_TRUE(button->Focus());
    Impl().KeyPress(Key::Enter);
    EXPECT_EQ(Clicks(), 1);
    Impl().KeyDown(Key::Space);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Clicks(), 1);
    Impl().KeyUp(Key::Space);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(Buttons, TheCommandRunsWithItsParameterAndDisablesTheButtonWhileItCannotExecute) {
    auto command = std::make_shared<TestCommand>();
    auto button = Sized(std::make_shared<Button>());
    button->SetCommand(command);
    button->SetCommandParameter(UI::Value(std::string("layer")));
    Show(button);
    Impl().Click({20, 20});
    EXPECT_EQ(command->executed, 1);
    EXPECT_EQ(command->lastParameter, "layer");

    command->SetCan(false);
    EXPECT_FALSE(button->IsEffectivelyEnabled());
    EXPECT_TRUE(button->IsEnabled()) << "the command does not overwrite the button's own flag";
    EXPECT_TRUE(button->GetClasses().Contains(":disabled"));
    Impl().Click({20, 20});
    EXPECT_EQ(command->executed, 1);

    command->SetCan(true);
    EXPECT_TRUE(button->IsEffectivelyEnabled());
    button->SetCommand(nullptr);
    command->SetCan(false);
    EXPECT_TRUE(button->IsEffectivelyEnabled()) << "a removed command no longer controls the button";
}

TEST_F(Buttons, ToggleButtonsCycleThroughTheirStatesWithPseudoClassesAndEvents) {
    struct Case {
        const char* name;
        bool threeState;
        std::vector<std::optional<bool>> after;
    };
    const std::vector<Case> cases = {
        {"two states", false, {true, false, true}},
        {"three states", true, {true, std::nullopt, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto toggle = Sized(std::make_shared<ToggleButton>());
        toggle->SetIsThreeState(c.threeState);
        std::string events;
        for (auto* e : {&ToggleButton::CheckedEvent, &ToggleButton::UncheckedEvent, &ToggleButton::IndeterminateEvent})
            toggle->AddHandler<RoutedEventArgs>(
                *e, [&events, e](Interactive&, RoutedEventArgs&) { events += std::string(e->Name()).substr(0, 1); });
        Show(toggle);
        EXPECT_TRUE(toggle->GetClasses().Contains(":unchecked"));
        std::string expected;
        for (auto state : c.after) {
            Impl().Click({20, 20});
            EXPECT_EQ(toggle->IsChecked(), state);
            EXPECT_EQ(toggle->GetClasses().Contains(":checked"), state == true);
            EXPECT_EQ(toggle->GetClasses().Contains(":unchecked"), state == false);
            EXPECT_EQ(toggle->GetClasses().Contains(":indeterminate"), !state.has_value());
            expected += !state ? "I" : *state ? "C" : "U";
        }
        EXPECT_EQ(events, expected);
    }
}

TEST_F(Buttons, CheckingARadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // Two unnamed radio buttons in one panel, and a named group spread over both panels.
    auto top = std::make_shared<StackPanel>();
    auto bottom = std::make_shared<StackPanel>();
    auto root = std::make_shared<StackPanel>();
    root->Children().Add(top);
    root->Children().Add(bottom);
    auto a = std::make_shared<RadioButton>(), b = std::make_shared<RadioButton>();
    auto x = std::make_shared<RadioButton>(), y = std::make_shared<RadioButton>();
    auto loose = std::make_shared<RadioButton>();
    x->SetGroupName("g");
    y->SetGroupName("g");
    for (auto& r : {a, b, x}) top->Children().Add(r);
    for (auto& r : {y, loose}) bottom->Children().Add(r);
    Show(root);

    a->SetIsChecked(true);
    x->SetIsChecked(true);
    loose->SetIsChecked(true);
    b->OnClick();
    EXPECT_EQ(a->IsChecked(), false);
    EXPECT_EQ(b->IsChecked(), true);
    EXPECT_EQ(x->IsChecked(), true) << "a named group is not the unnamed group of its panel";
    y->OnClick();
    EXPECT_EQ(x->IsChecked(), false) << "a named group reaches across panels";
    EXPECT_EQ(loose->IsChecked(), true);
    y->OnClick();
    EXPECT_EQ(y->IsChecked(), true) << "clicking a checked radio button keeps it checked";
}

TEST_F(Buttons, RepeatButtonsClickOnThePressThenAfterTheDelayThenEveryInterval) {
    auto button = Sized(std::make_shared<RepeatButton>());
    CountClicks(*button);
    Show(button);
    Impl().MouseMove({20, 20});
    Impl().MouseDown({20, 20});
    EXPECT_EQ(Clicks(), 1);
    m_platform.AdvanceTime(std::chrono::milliseconds(299));
    EXPECT_EQ(Clicks(), 1);
    m_platform.AdvanceTime(std::chrono::milliseconds(1));
    EXPECT_EQ(Clicks(), 2);
    m_platform.AdvanceTime(std::chrono::milliseconds(100));
    m_platform.AdvanceTime(std::chrono::milliseconds(100));
    EXPECT_EQ(Clicks(), 4);
    Impl().MouseUp({20, 20});
    m_platform.AdvanceTime(std::chrono::milliseconds(500));
    EXPECT_EQ(Clicks(), 4) << "the release neither clicks again nor keeps repeating";
}

TEST_F(Buttons, AToggleButtonWithoutHotkeysLeavesKeysToTheWindowButTogglesByPointer) {
    auto toggle = Sized(std::make_shared<ToggleButtonNoHotkeys>());
    Show(toggle);
    std::vector<Key> reachedWindow;
    GetWindow().AddHandler<KeyEventArgs>(InputElement::KeyDownEvent, [&](Interactive&, KeyEventArgs& e) {
        if (!e.Handled) reachedWindow.push_back(e.Key);
    });
    ASSERT_TRUE(toggle->Focus());
    Impl().KeyPress(Key::Space);
    Impl().KeyPress(Key::Enter);
    EXPECT_EQ(toggle->IsChecked(), false);
    EXPECT_EQ(reachedWindow, (std::vector<Key>{Key::Space, Key::Enter}));
    Impl().Click({20, 20});
    EXPECT_EQ(toggle->IsChecked(), true);
}

} // namespace Ostrel::UI::Testing
