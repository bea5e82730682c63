// Behaviours that focus controls, clear and select text boxes' text, and hide a control when the focus
// leaves it.
#include "UiTestSupport.h"

#include "platform/ui/behaviors/FocusBehaviors.h"
#include "platform/ui/controls/TextBox.h"

#include <chrono>

namespace Ostrel::UI::Testing {

using namespace std::chrono_literals;

class FocusBehaviorTest : public UiTest {
protected:
    // Two text boxes side by side, in a window.
    void SetUp() override {
        UiTest::SetUp();
        first = std::make_shared<TextBox>();
        second = std::make_shared<TextBox>();
        first->SetText("first text");
        second->SetText("second text");
        panel = std::make_shared<StackPanel>();
        panel->Children().Add(first);
        panel->Children().Add(second);
    }
    void TearDown() override {
        panel.reset();
        first.reset();
        second.reset();
        UiTest::TearDown();
    }
    template <class B>
    std::shared_ptr<B> Attach(const std::shared_ptr<TextBox>& to) {
        auto behavior = std::make_shared<B>();
        Interaction::GetBehaviors(to.get())->Add(behavior);
        return behavior;
    }
    void Press(Key key) {
        Impl().KeyPress(key);
        m_platform.RunJobs();
    }

    std::shared_ptr<StackPanel> panel;
    std::shared_ptr<TextBox> first, second;
};

TEST_F(FocusBehaviorTest, KeysClearTextBoxes) {
    Attach<TextBoxClearOnKeyPressedBehavior>(first);
    auto other = Attach<TextBoxClearOnKeyPressedBehavior>(second);
    other->SetValue(TextBoxClearOnKeyPressedBehavior::TargetControlProperty, first);
    other->SetValue(TextBoxClearOnKeyPressedBehavior::KeyProperty, Key::Delete);
    Show(panel);
    first->Focus();
    Press(Key::A);
    EXPECT_EQ(first->Text(), "first text") << "another key";
    Press(Key::Escape);
    EXPECT_EQ(first->Text(), "") << "Escape when no key is set";
    first->SetText("again");
    second->Focus();
    second->SetCaretIndex(0);
    Press(Key::Delete);
    EXPECT_EQ(first->Text(), "") << "the target is cleared";
    EXPECT_EQ(second->Text(), "econd text") << "its own box only takes the key as usual";

    // Escape clears and is handled: a handler after it does not see it.
    Attach<EscapeClearsTextBehavior>(second);
    bool seen = false;
    panel->AddHandler<KeyEventArgs>(InputElement::KeyDownEvent, [&](Interactive&, KeyEventArgs&) { seen = true; });
    Press(Key::Escape);
    EXPECT_EQ(second->Text(), "");
    EXPECT_FALSE(seen);
}

TEST_F(FocusBehaviorTest, FocusFollowsTheBoundFlagAndTheVisualTree) {
    auto onBinding = Attach<FocusOnBindingBehavior>(second);
    Show(panel);
    first->Focus();
    onBinding->SetValue(FocusOnBindingBehavior::IsFocusProperty, true);
    m_platform.RunJobs();
    EXPECT_TRUE(first->IsFocused()) << "not before 1 ms";
    m_platform.AdvanceTime(1ms);
    EXPECT_TRUE(second->IsFocused());

    first->Focus();
    onBinding->SetValue(FocusOnBindingBehavior::IsFocusProperty, false);
    m_platform.AdvanceTime(5ms);
    EXPECT_TRUE(first->IsFocused()) << "false never moves the focus";

    // A hidden control (its parent hidden) takes the focus only with IsAlways; it cannot take it anyway.
    auto hidden = std::make_shared<TextBox>();
    auto holder = std::make_shared<Border>();
    holder->SetChild(hidden);
    panel->Children().Add(holder);
    holder->SetIsVisible(false);
    auto always = Attach<FocusOnBindingBehavior>(hidden);
    m_platform.RunJobs();
    always->SetValue(FocusOnBindingBehavior::IsFocusProperty, true);
    m_platform.AdvanceTime(5ms);
    EXPECT_TRUE(first->IsFocused());

    for (bool enabled : {false, true}) {
        auto late = std::make_shared<TextBox>();
        auto behavior = Attach<FocusOnAttachToVisualTreeBehavior>(late);
        behavior->SetIsEnabled(enabled);
        first->Focus();
        panel->Children().Add(late);
        m_platform.RunJobs();
        EXPECT_EQ(late->IsFocused(), enabled) << enabled;
    }
}

TEST_F(FocusBehaviorTest, TextIsSelectedOnFocusUnlessFocusReturnsFromAMenu) {
    Attach<TextBoxSelectAllOnGotFocusBehavior>(first);
    Attach<TextBoxSelectEndOnGotFocusBehavior>(second);
    Show(panel);
    first->Focus();
    EXPECT_EQ(first->SelectedText(), "first text");
    second->SetCaretIndex(2);
    second->Focus();
    EXPECT_EQ(second->SelectionStart(), 11);
    EXPECT_EQ(second->CaretIndex(), 11) << "the caret moves with the selection's end";

    // The flag keeps the selection.
    first->SetCaretIndex(3);
    HideOnFocusLossBehavior::SetIsMenuWasOpen(*first, true);
    first->Focus();
    EXPECT_EQ(first->SelectedText(), "");
    EXPECT_EQ(first->CaretIndex(), 3);

    auto third = std::make_shared<TextBox>();
    third->SetText("abc");
    Attach<TextBoxSelectAllOnGotFocusAsyncBehavior>(third);
    panel->Children().Add(third);
    m_platform.RunJobs();
    third->Focus();
    EXPECT_EQ(third->SelectedText(), "") << "after the focus event";
    m_platform.RunJobs();
    EXPECT_EQ(third->SelectedText(), "abc");
}

TEST_F(FocusBehaviorTest, FocusLossHidesTheTargetOrTheControl) {
    auto hideSelf = std::make_shared<HideOnFocusLossBehavior>();
    Interaction::GetBehaviors(first.get())->Add(hideSelf);
    auto hideOther = std::make_shared<HideOnFocusLossBehavior>();
    hideOther->SetValue(HideOnFocusLossBehavior::TargetControlProperty, std::shared_ptr<Control>(first));
    Interaction::GetBehaviors(second.get())->Add(hideOther);
    Show(panel);
    second->Focus();
    first->SetIsVisible(true);
    first->Focus();
    m_platform.RunJobs();
    EXPECT_FALSE(first->IsVisible()) << "second lost the focus: its target hides";
    EXPECT_TRUE(second->IsVisible());
    first->SetIsVisible(true);
    m_platform.RunJobs();
    first->Focus();
    second->Focus();
    m_platform.RunJobs();
    EXPECT_FALSE(first->IsVisible()) << "first lost the focus: it hides itself";
}

} // namespace Ostrel::UI::Testing
