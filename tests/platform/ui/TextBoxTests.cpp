// The text box: typing and editing keys, selection by keys and pointer, the clipboard commands and their
// can-flags, limits (read-only, one line, maximum length, password), input-method composition, the
// watermark and what the presenter draws.
#include "UiTestSupport.h"

#include "platform/ui/controls/TextBlock.h"
#include "platform/ui/controls/TextBox.h"
#include "platform/ui/controls/TextElement.h"
#include "platform/ui/controls/TextPresenter.h"
#include "platform/ui/input/Clipboard.h"

#include <chrono>
#include <functional>

namespace Ostrel::UI::Testing {

namespace {

// Fixed metrics at the default size 12: every character 6 wide, lines 15 high; the text starts at the
// box's left edge (no padding, no border).
constexpr double kChar = 6;

std::shared_ptr<TextBox> PlainTextBox(std::string text = {}) {
    auto box = std::make_shared<TextBox>();
    box->SetPadding(Thickness(0));
    box->SetText(std::move(text));
    box->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    return box;
}

struct Selection {
    std::int32_t start, end, caret;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const TextBox& box) { return {box.SelectionStart(), box.SelectionEnd(), box.CaretIndex()}; }

} // namespace

class TextBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_clipboard = std::make_shared<InMemoryClipboard>();
        Clipboard::SetCurrent(m_clipboard);
    }
    void TearDown() override {
        Clipboard::SetCurrent(nullptr);
        UiTest::TearDown();
    }
    std::shared_ptr<TextBox> ShowFocused(std::string text = {}) {
        auto box = PlainTextBox(std::move(text));
        Show(box);
        EXPECT_TRUE(box->Focus());
        m_platform.RunJobs();
        return box;
    }
    void Press(Key key, KeyModifiers modifiers = KeyModifiers::None) {
        Impl().KeyPress(key, modifiers);
        m_platform.RunJobs();
    }
    void Type(const std::string& text) {
        Impl().TypeText(text);
        m_platform.RunJobs();
    }

    std::shared_ptr<InMemoryClipboard> m_clipboard;
};

TEST_F(TextBoxTest, TypingAndEditingKeysChangeTextCaretAndSelection) {
    auto box = ShowFocused();
    constexpr auto Shift = KeyModifiers::Shift;
    constexpr auto Ctrl = KeyModifiers::Control;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        Selection selection;
    };
    const std::vector<Step> steps = {
        {"typed", [&] { Type("hello world"); }, "hello world", {11, 11, 11}},
        {"left", [&] { Press(Key::Left); }, "hello world", {10, 10, 10}},
        {"shift+home selects back to the start", [&] { Press(Key::Home, Shift); }, "hello world", {10, 0, 0}},
        {"typing replaces the selection", [&] { Type("X"); }, "Xd", {1, 1, 1}},
        {"end", [&] { Press(Key::End); }, "Xd", {2, 2, 2}},
        {"backspace", [&] { Press(Key::Back); }, "X", {1, 1, 1}},
        {"more words", [&] { Type(" two three"); }, "X two three", {11, 11, 11}},
        {"ctrl+left to the word's start", [&] { Press(Key::Left, Ctrl); }, "X two three", {6, 6, 6}},
        {"ctrl+shift+right selects the word", [&] { Press(Key::Right, Ctrl | Shift); }, "X two three", {6, 11, 11}},
        {"left collapses to the selection's start", [&] { Press(Key::Left); }, "X two three", {6, 6, 6}},
        {"ctrl+backspace deletes the word before", [&] { Press(Key::Back, Ctrl); }, "X three", {2, 2, 2}},
        {"delete", [&] { Press(Key::Delete); }, "X hree", {2, 2, 2}},
        {"ctrl+a", [&] { Press(Key::A, Ctrl); }, "X hree", {0, 6, 6}},
        {"delete the selection", [&] { Press(Key::Delete); }, "", {0, 0, 0}},
        {"backspace at the start does nothing", [&] { Press(Key::Back); }, "", {0, 0, 0}},
        {"return in a one-line box types nothing", [&] { Press(Key::Return); }, "", {0, 0, 0}},
        {"a character outside the basic plane counts two",
         [&] {
             Type(
                 "a\xF0\x9F\x98\x80"
                 "b");
         },
         "a\xF0\x9F\x98\x80"
         "b",
         {4, 4, 4}},
        {"left steps over the pair",
         [&] {
             Press(Key::Left);
             Press(Key::Left);
         },
         "a\xF0\x9F\x98\x80"
         "b",
         {1, 1, 1}},
        {"delete removes the whole pair", [&] { Press(Key::Delete); }, "ab", {1, 1, 1}},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(box->Text(), step.text) << step.what;
        EXPECT_EQ(SelectionOf(*box), step.selection) << step.what;
    }
}

TEST_F(TextBoxTest, MultiLineBoxTakesReturnAndMovesBetweenLines) {
    auto box = ShowFocused();
    box->SetAcceptsReturn(true);
    Type("abc");
    Press(Key::Return);
    Type("de");
    EXPECT_EQ(box->Text(), "abc\nde");
    Press(Key::Up);
    EXPECT_EQ(box->CaretIndex(), 2) << "straight above the caret";
    Press(Key::End);
    EXPECT_EQ(box->CaretIndex(), 3) << "end of the first line";
    Press(Key::Down, KeyModifiers::Shift);
    EXPECT_EQ(SelectionOf(*box), (Selection{3, 6, 6})) << "down lands at the shorter line's end";
    Press(Key::Home);
    EXPECT_EQ(box->CaretIndex(), 4) << "start of the second line";
    // Pasted text keeps its lines here, without carriage returns.
    m_clipboard->SetText("x\r\ny");
    Press(Key::V, KeyModifiers::Control);
    EXPECT_EQ(box->Text(), "abc\nx\nyde");
}

TEST_F(TextBoxTest, PropertiesSetFromOutsideStayConsistent) {
    auto box = PlainTextBox("hello");
    Show(box);
    box->SetCaretIndex(99);
    EXPECT_EQ(SelectionOf(*box), (Selection{5, 5, 5})) << "the caret stays in the text";
    box->SetSelectionStart(1);
    box->SetSelectionEnd(3);
    EXPECT_EQ(SelectionOf(*box), (Selection{1, 3, 3})) << "the caret follows the selection's end";
    EXPECT_EQ(box->SelectedText(), "el");
    box->SetText("hi");
    EXPECT_EQ(SelectionOf(*box), (Selection{1, 2, 2})) << "a shorter text pulls the selection in";
    box->SetCaretIndex(0);
    EXPECT_EQ(SelectionOf(*box), (Selection{0, 0, 0})) << "setting the caret collapses the selection";
}

TEST_F(TextBoxTest, PointerPlacesCaretDragsSelectionAndSelectsWords) {
    auto box = ShowFocused("alpha beta gamma");
    auto at = [](double chars) { return Point(chars * kChar, 5); };
    Impl().Click(at(2.2));
    m_platform.AdvanceTime(std::chrono::seconds(1));
    EXPECT_EQ(SelectionOf(*box), (Selection{2, 2, 2})) << "a click on a character's leading half";
    Impl().Click(at(3.8));
    m_platform.AdvanceTime(std::chrono::seconds(1));
    EXPECT_EQ(box->CaretIndex(), 4) << "a click on its trailing half";
    Impl().MouseDown(at(6.1));
    Impl().MouseMove(at(8.2));
    Impl().MouseMove(at(10.1));
    Impl().MouseUp(at(10.1));
    m_platform.AdvanceTime(std::chrono::seconds(1));
    EXPECT_EQ(SelectionOf(*box), (Selection{6, 10, 10})) << "a drag selects";
    Impl().MouseMove(at(13.1));
    EXPECT_EQ(box->SelectionEnd(), 10) << "moving without a button changes nothing";
    Impl().Click(at(14.2), MouseButton::Left, KeyModifiers::Shift);
    m_platform.AdvanceTime(std::chrono::seconds(1));
    EXPECT_EQ(SelectionOf(*box), (Selection{6, 14, 14})) << "shift+click extends from the anchor";
    Impl().Click(at(7.5));
    Impl().Click(at(7.5));
    EXPECT_EQ(SelectionOf(*box), (Selection{6, 10, 10})) << "a double click selects the word";
    Impl().Click(at(7.5));
    EXPECT_EQ(box->SelectedText(), "alpha beta gamma") << "a triple click selects everything";
}

TEST_F(TextBoxTest, ClipboardCommandsAndTheirFlags) {
    auto box = ShowFocused("one two");
    EXPECT_FALSE(box->CanCut());
    EXPECT_FALSE(box->CanCopy());
    EXPECT_TRUE(box->CanPaste());
    Press(Key::C, KeyModifiers::Control);
    EXPECT_FALSE(m_clipboard->GetText()) << "nothing selected, nothing copied";

    box->SetSelectionStart(4);
    box->SetSelectionEnd(7);
    EXPECT_TRUE(box->CanCut());
    EXPECT_TRUE(box->CanCopy());
    Press(Key::C, KeyModifiers::Control);
    EXPECT_EQ(m_clipboard->GetText(), "two");
    EXPECT_EQ(box->Text(), "one two");
    Press(Key::X, KeyModifiers::Control);
    EXPECT_EQ(box->Text(), "one ");
    EXPECT_FALSE(box->CanCut()) << "the cut left nothing selected";
    Press(Key::Home);
    Press(Key::V, KeyModifiers::Control);
    EXPECT_EQ(box->Text(), "twoone ");
    EXPECT_EQ(box->CaretIndex(), 3);
    // The platform's other gestures.
    box->SelectAll();
    Press(Key::Insert, KeyModifiers::Control);
    EXPECT_EQ(m_clipboard->GetText(), "twoone ");
    Press(Key::Delete, KeyModifiers::Shift);
    EXPECT_EQ(box->Text(), "");
    Press(Key::Insert, KeyModifiers::Shift);
    EXPECT_EQ(box->Text(), "twoone ");
}

TEST_F(TextBoxTest, LimitsApplyToTypingAndPasting) {
    struct Case {
        const char* what;
        std::function<void(TextBox&)> setUp;
        std::string typed;
        std::string pasted;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one line keeps the pasted first line", [](TextBox&) {}, "", "first\nsecond", "abfirst"},
        {"max length cuts what is typed", [](TextBox& b) { b.SetMaxLength(4); }, "xyz", "", "abxy"},
        {"max length cuts what is pasted", [](TextBox& b) { b.SetMaxLength(5); }, "", "12345", "ab123"},
        {"a full box takes nothing", [](TextBox& b) { b.SetMaxLength(2); }, "x", "y", "ab"},
        {"max length never splits a pair", [](TextBox& b) { b.SetMaxLength(3); }, "\xF0\x9F\x98\x80", "", "ab"},
        {"read-only takes nothing", [](TextBox& b) { b.SetIsReadOnly(true); }, "x", "y", "ab"},
        {"control characters are dropped", [](TextBox&) {},
         "a\x01\x1b"
         "b",
         "", "abab"},
    };
    for (const auto& c : cases) {
        auto box = ShowFocused("ab");
        c.setUp(*box);
        box->SetCaretIndex(2);
        if (!c.typed.empty()) Type(c.typed);
        if (!c.pasted.empty()) {
            m_clipboard->SetText(c.pasted);
            box->Paste();
        }
        EXPECT_EQ(box->Text(), c.expected) << c.what;
    }
}

TEST_F(TextBoxTest, ReadOnlyAndPasswordBoxesGuardTheirText) {
    auto box = ShowFocused("secret");
    box->SelectAll();
    box->SetIsReadOnly(true);
    EXPECT_FALSE(box->CanCut());
    EXPECT_TRUE(box->CanCopy()) << "read-only text can still be copied";
    EXPECT_FALSE(box->CanPaste());
    Press(Key::Back);
    EXPECT_EQ(box->Text(), "secret");

    box->SetIsReadOnly(false);
    box->SetPasswordChar("\xE2\x97\x8F");
    EXPECT_FALSE(box->CanCut());
    EXPECT_FALSE(box->CanCopy()) << "masked text never reaches the clipboard";
    Press(Key::C, KeyModifiers::Control);
    EXPECT_FALSE(m_clipboard->GetText());
    ASSERT_NE(box->Presenter(), nullptr);
    EXPECT_EQ(box->Presenter()->DisplayText(),
              "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    box->SetValue(TextBox::RevealPasswordProperty, true);
    EXPECT_EQ(box->Presenter()->DisplayText(), "secret");
    EXPECT_TRUE(box->CanCopy());
}

TEST_F(TextBoxTest, InputMethodCompositionShowsAtTheCaretUntilCommitted) {
    auto box = ShowFocused("ab");
    box->SetCaretIndex(1);
    m_platform.RunJobs();
    // The candidate window sits at the caret.
    EXPECT_NEAR(Impl().TextInputRect().X, kChar, 0.01);
    Impl().SetPreeditText("ni", 1);
    m_platform.RunJobs();
    TextPresenter& presenter = *box->Presenter();
    EXPECT_EQ(box->Text(), "ab") << "composing does not change the text";
    EXPECT_EQ(presenter.DisplayText(), "anib");
    EXPECT_NEAR(presenter.CaretBounds().X, 2 * kChar, 0.01) << "the caret inside the composed text";
    Type("\xE4\xBD\xA0");
    EXPECT_EQ(box->Text(),
              "a\xE4\xBD\xA0"
              "b");
    EXPECT_EQ(box->CaretIndex(), 2);
    EXPECT_EQ(presenter.DisplayText(),
              "a\xE4\xBD\xA0"
              "b")
        << "committing ends the composition";
    Impl().SetPreeditText("x", 1);
    m_platform.RunJobs();
    GetWindow().GetFocusManager().ClearFocus();
    m_platform.RunJobs();
    EXPECT_EQ(presenter.DisplayText(),
              "a\xE4\xBD\xA0"
              "b")
        << "losing the focus drops the composition";
}

TEST_F(TextBoxTest, WatermarkShowsOnlyWhileEmptyAndPresenterDrawsSelectionAndCaret) {
    auto box = PlainTextBox();
    box->SetWatermark("Search");
    box->SetValue(TextBox::SelectionBrushProperty, IBrushPtr(Brush(0xFF0000FF)));
    box->SetValue(TextBox::CaretBrushProperty, IBrushPtr(Brush(0xFFFF0000)));
    box->SetValue(TextElement::ForegroundProperty, IBrushPtr(Brush(0xFF000000)));
    TextBlock* watermark = nullptr;
    auto subscription = box->TemplateApplied().Subscribe(
        [&](const TemplateAppliedEventArgs& e) { watermark = e.Find<TextBlock>("watermark"); });
    MakeWindow(Size(200, 40));
    GetWindow().SetBackground(Brush(0xFFFFFFFF));
    Show(box);
    ASSERT_NE(watermark, nullptr);
    EXPECT_TRUE(watermark->IsVisible());
    EXPECT_EQ(watermark->Text(), "Search");
    EXPECT_TRUE(box->Focus());
    m_platform.RunJobs();
    auto frame = m_platform.CaptureFrame(GetWindow());
    EXPECT_EQ(PixelAt(*frame, 0, 7), 0xFFFF0000u) << "the caret at the start";

    Type("abcd");
    EXPECT_FALSE(watermark->IsVisible()) << "hidden once there is text";
    box->SetSelectionStart(1);
    box->SetSelectionEnd(3);
    frame = m_platform.CaptureFrame(GetWindow());
    // The gap between two glyph blocks inside the selection shows the selection brush.
    EXPECT_EQ(PixelAt(*frame, int(2 * kChar), 2), 0xFF0000FFu) << "selected";
    EXPECT_EQ(PixelAt(*frame, int(3 * kChar) + 1, 2), 0xFFFFFFFFu) << "not selected";
    EXPECT_NE(PixelAt(*frame, 0, 7), 0xFFFF0000u) << "no caret while text is selected";
}

} // namespace Ostrel::UI::Testing
