// Text blocks: size, wrapping, trimming by character and by word, alignment, line height, letter spacing,
// the line limit and runs in their own brushes; data shown as text; a user control showing its content.
#include "UiTestSupport.h"

#include "platform/ui/controls/ContentPresenter.h"
#include "platform/ui/controls/TextBlock.h"
#include "platform/ui/controls/UserControl.h"

#include <functional>
#include <limits>

namespace Ostrel::UI::Testing {

class TextBlockTest : public UiTest {};

// Fixed metrics at size 12: characters 6 wide, lines 15 high.
TEST_F(TextBlockTest, LayoutFollowsWrappingTrimmingSpacingAndLimits) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(TextBlock&)> setUp;
        double width; // the space given
        Size desired;
        int lines;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"plain", "abcd", [](TextBlock&) {}, inf, Size(24, 15), 1},
        {"padding", "abcd", [](TextBlock& t) { t.SetPadding(Thickness(1, 2, 3, 4)); }, inf, Size(28, 21), 1},
        {"no wrap overflows", "aaa bbb ccc", [](TextBlock&) {}, 40, Size(40, 15), 1},
        {"wrap at blanks", "aaa bbb ccc", [](TextBlock& t) { t.SetTextWrapping(TextWrapping::Wrap); }, 50, Size(42, 30),
         2},
        {"character ellipsis", "hello world foo",
         [](TextBlock& t) { t.SetTextTrimming(TextTrimming::CharacterEllipsis); }, 60, Size(60, 15), 1},
        {"word ellipsis ends on a word", "hello world foo",
         [](TextBlock& t) { t.SetTextTrimming(TextTrimming::WordEllipsis); }, 70, Size(36, 15), 1},
        {"word ellipsis without a blank falls back to characters", "helloworldfoo",
         [](TextBlock& t) { t.SetTextTrimming(TextTrimming::WordEllipsis); }, 60, Size(60, 15), 1},
        {"line height", "a\nb", [](TextBlock& t) { t.SetLineHeight(20); }, inf, Size(6, 40), 2},
        {"letter spacing", "abc", [](TextBlock& t) { t.SetLetterSpacing(2); }, inf, Size(24, 15), 1},
        {"line limit", "a\nb\nc", [](TextBlock& t) { t.SetMaxLines(2); }, inf, Size(6, 30), 2},
        {"font size", "ab", [](TextBlock& t) { t.SetFontSize(20); }, inf, Size(20, 25), 1},
    };
    for (const auto& c : cases) {
        auto block = std::make_shared<TextBlock>();
        block->SetText(c.text);
        c.setUp(*block);
        block->Measure(Size(c.width, inf));
        // Layout rounding only applies in a window: compare the exact sizes.
        EXPECT_NEAR(std::min(block->DesiredSize().Width, c.width), c.desired.Width, 0.01) << c.what;
        EXPECT_NEAR(block->DesiredSize().Height, c.desired.Height, 0.01) << c.what;
        ASSERT_NE(block->TextLayout(), nullptr) << c.what;
        EXPECT_EQ(block->TextLayout()->LineCount(), c.lines) << c.what;
    }
}

// In the 200 wide window.
TEST_F(TextBlockTest, AlignmentFollowsTheArrangedWidth) {
    for (auto [alignment, x] : std::vector<std::pair<TextAlignment, double>>{
             {TextAlignment::Left, 0}, {TextAlignment::Center, 94}, {TextAlignment::Right, 188}}) {
        auto block = std::make_shared<TextBlock>();
        block->SetText("ab");
        block->SetTextAlignment(alignment);
        Show(block);
        EXPECT_DOUBLE_EQ(block->TextLayout()->HitTestTextPosition(0).X, x) << int(alignment);
    }
}

TEST_F(TextBlockTest, StyleChangesLayOutAgainAndRunsDrawInTheirOwnBrushes) {
    auto block = std::make_shared<TextBlock>();
    block->SetValue(Layoutable::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    block->SetValue(Layoutable::VerticalAlignmentProperty, VerticalAlignment::Top);
    block->SetForeground(Brush(0xFF000000));
    block->SetInlines({Inline::Run("ab"), Inline::Run("cd", Brush(0xFFFF0000)), Inline::LineBreak(), Inline::Run("e")});
    EXPECT_EQ(block->Text(), "abcd\ne");
    MakeWindow();
    GetWindow().SetBackground(Brush(0xFFFFFFFF));
    Show(block);
    EXPECT_EQ(block->Bounds().GetSize(), Size(24, 30));
    auto frame = m_platform.CaptureFrame(GetWindow());
    // The middle of each glyph block.
    EXPECT_EQ(PixelAt(*frame, 3, 9), 0xFF000000u) << "first run";
    EXPECT_EQ(PixelAt(*frame, 15, 9), 0xFFFF0000u) << "second run";
    EXPECT_EQ(PixelAt(*frame, 3, 24), 0xFF000000u) << "after the line break";

    block->SetFontSize(24);
    m_platform.RunJobs();
    EXPECT_EQ(block->Bounds().GetSize(), Size(48, 60));
    block->SetText("x");
    EXPECT_TRUE(block->Inlines().empty()) << "new text drops the runs";
}

TEST_F(TextBlockTest, DataWithoutTemplateShowsAsTextAndUserControlShowsItsContent) {
    auto presenter = std::make_shared<ContentPresenter>();
    presenter->SetContent(Value(std::string("hello")));
    auto inner = std::make_shared<TextBlock>();
    inner->SetText("inside");
    auto view = std::make_shared<UserControl>();
    view->SetContent(Value(std::shared_ptr<Control>(inner)));
    auto panel = std::make_shared<StackPanel>();
    panel->Children().Add(presenter);
    panel->Children().Add(view);
    Show(panel);
    ASSERT_FALSE(presenter->VisualChildren().empty());
    auto* text = dynamic_cast<TextBlock*>(presenter->VisualChildren()[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_TRUE(inner->IsAttachedToVisualTree());
    EXPECT_EQ(view->DesiredSize().Height, 15);
}

} // namespace Ostrel::UI::Testing
