#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "TextTestFonts.h"
#include "platform/base/Guid.h"
#include "style/ColorVariable.h"
#include "text/ShapedTextRun.h"
#include "text/TextLine.h"
#include "text/TextLineBreak.h"
#include "text/TextTaskLauncher.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

constexpr float NoLimit = INFINITY;

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.TextLines()) texts.push_back(line->ToString());
    return texts;
}

std::string LastRunText(const TextLine& line) {
    return line.TextRuns().empty() ? std::string() : line.TextRuns().back()->ToString();
}

} // namespace

// The test face at 12: 6 per character, lines 13.2 high.
TEST(TextLayout, EmptyTextsAndFinalLineFeedsMakeEmptyLines) {
    auto style = Style();
    style->SetParagraphSpacing(5);
    const auto empty = Layout("", style, 100);
    ASSERT_EQ(empty->TextLines().size(), 1u);
    EXPECT_EQ(empty->TextLines()[0]->Length(), 0);
    EXPECT_FLOAT_EQ(empty->Metrics().Height, 13.2f + 5);

    // After a final line feed an empty line follows in the style of the last inline style.
    auto big = Style(24);
    auto source = Source("ab\n", Style(), {Span(0, 3, *big)});
    const TextLayout layout(source, Style(), false, 0, 0, 100, NoLimit);
    ASSERT_EQ(layout.TextLines().size(), 2u);
    EXPECT_FLOAT_EQ(layout.TextLines()[1]->Height(), 26.4f);
    EXPECT_EQ(layout.TextLines()[1]->FirstTextSourceIndex(), 3);
    EXPECT_EQ(layout.TextSourceLength(), 3);

    // A maximum width (or height) of almost nothing: one empty line whatever the text.
    const auto none = Layout("abc def", Style(), 0.05f);
    ASSERT_EQ(none->TextLines().size(), 1u);
    EXPECT_EQ(none->TextLines()[0]->Length(), 0);
}

TEST(TextLayout, ParagraphSpacingGoesBetweenParagraphsOnly) {
    auto style = Style();
    style->SetParagraphSpacing(10);
    const auto layout = Layout("a\nb", style, 100);
    ASSERT_EQ(layout->TextLines().size(), 2u);
    EXPECT_FLOAT_EQ(layout->Metrics().Height, 2 * 13.2f + 10);
    EXPECT_FLOAT_EQ(layout->Metrics().Baseline, 9.6f);

    auto& paragraphs = layout->TextParagraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[1]->FirstTextSourceIndex(), 2);
    EXPECT_EQ(paragraphs[0]->ToString(), "a\n\n");
    EXPECT_EQ(layout->GetParagraphIndexFromCharacterIndex(2, false), 1);
    EXPECT_EQ(layout->GetParagraphIndexFromCharacterIndex(2, true), 0);
}

TEST(TextLayout, LineAndHeightLimitsCollapseTheLastLine) {
    // "aaa bbb ccc" in 24 (four characters) makes three lines.
    EXPECT_EQ(LineTexts(*Layout("aaa bbb ccc", Style(), 24)), (std::vector<std::string>{"aaa ", "bbb ", "ccc\n"}));
    const auto twoOfThree = Layout("aaa bbb ccc", Style(), 24, true, 2);
    ASSERT_EQ(twoOfThree->TextLines().size(), 2u);
    EXPECT_EQ(LastRunText(*twoOfThree->TextLines()[1]), "…");
    EXPECT_TRUE(twoOfThree->TextLines()[1]->HasCollapsed());
    // Exactly two lines: the lookahead finds nothing more, so no ellipsis.
    const auto twoOfTwo = Layout("aaa bbb", Style(), 24, true, 2);
    ASSERT_EQ(twoOfTwo->TextLines().size(), 2u);
    EXPECT_FALSE(twoOfTwo->TextLines()[1]->HasCollapsed());

    // A height for two lines: with trimming the second ends in the ellipsis, without it stays; the third line
    // is not laid out either way.
    const auto trimmed = Layout("aaa bbb ccc", Style(), 24, true, 0, 27);
    ASSERT_EQ(trimmed->TextLines().size(), 2u);
    EXPECT_EQ(LastRunText(*trimmed->TextLines()[1]), "…");
    EXPECT_FLOAT_EQ(trimmed->Metrics().Height, 26.4f);
    const auto cut = Layout("aaa bbb ccc", Style(), 24, false, 0, 27);
    ASSERT_EQ(cut->TextLines().size(), 2u);
    EXPECT_EQ(cut->TextLines()[1]->ToString(), "bbb ");
    // The first line is laid out even when it is taller than the height.
    EXPECT_EQ(Layout("aaa bbb ccc", Style(), 24, true, 0, 5)->TextLines().size(), 1u);

    // Without wrapping, a line wider than the width is collapsed when trimming is on.
    auto noWrap = Style();
    noWrap->SetFlags(noWrap->Flags() & ~TextStyleFlags::Wrap);
    EXPECT_EQ(LineTexts(*Layout("abcdefgh", noWrap, 30, true)), (std::vector<std::string>{"abcd …\n"}));
}

TEST(TextLayout, AlignsLinesInContentAndMinimumWidths) {
    auto centred = Style();
    centred->SetHorizontalAlignment(TextHorizontalAlignment::Center);
    const auto twoLines = Layout("aaaa\nbb", centred, NoLimit);
    EXPECT_FLOAT_EQ(twoLines->TextLines()[0]->Start(), 0);
    EXPECT_FLOAT_EQ(twoLines->TextLines()[1]->Start(), 6); // centred within the wider line's 24
    EXPECT_FLOAT_EQ(twoLines->Metrics().Width, 24);

    const auto minimum = Layout("ab", centred, NoLimit, false, 0, NoLimit, 300);
    EXPECT_FLOAT_EQ(minimum->Metrics().Width, 300);
    EXPECT_FLOAT_EQ(minimum->TextLines()[0]->Start(), 144);
}

TEST(TextLayout, JustifiesEveryLineButTheLastOfAParagraph) {
    auto justified = Style();
    justified->SetHorizontalAlignment(TextHorizontalAlignment::Justify);
    const auto layout = Layout("aa bb cc dd ee", justified, 60);
    ASSERT_EQ(LineTexts(*layout), (std::vector<std::string>{"aa bb cc ", "dd ee\n"}));
    EXPECT_FLOAT_EQ(layout->TextLines()[0]->Width(), 60);
    EXPECT_FLOAT_EQ(layout->TextLines()[1]->Width(), 30);
}

TEST(TextLayout, FindsTheLineOfACharacter) {
    const auto layout = Layout("aaa bbb", Style(), 24);
    ASSERT_EQ(layout->TextLines().size(), 2u);
    EXPECT_EQ(layout->GetLineIndexFromCharacterIndex(4, false), 1);
    EXPECT_EQ(layout->GetLineIndexFromCharacterIndex(4, true), 0);
    EXPECT_EQ(layout->GetLineIndexFromCharacterIndex(-1, false), 0);
    EXPECT_EQ(layout->GetLineIndexFromCharacterIndex(100, false), 1);
    EXPECT_EQ(layout->GetLineIndexFromCharacterIndex(7, false), 1);
}

// Sizes of 0 or less in a document's styles make no failing layout: the run copies and the paragraph style are
// clamped to 1.
TEST(TextLayout, FontSizesOfZeroOrLessFromFilesLayOutAtSizeOne) {
    auto zero = Style(0);
    auto negative = Style(-5);
    auto source = Source("abc\n", zero, {Span(1, 1, *negative)});
    std::unique_ptr<TextLayout> layout;
    ASSERT_NO_THROW(layout = std::make_unique<TextLayout>(source, zero, true, 0, 0, 100, NoLimit));
    ASSERT_EQ(layout->TextLines().size(), 2u);
    EXPECT_FLOAT_EQ(layout->TextLines()[0]->Height(), 1.1f);
    EXPECT_FLOAT_EQ(layout->TextLines()[1]->Height(), 1.1f);
}

// No copy of a style made for a layout stays subscribed to a colour variable: the variable's handlers are those of
// the document's styles alone, while the layout lives and after it is gone.
TEST(TextLayout, LeavesNoSubscriptionToColourVariables) {
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Accent", gfx::SKColor(0xFF0000FFu));
    auto style = Style();
    style->SetColorVariable(variable);
    auto linked = Style(20);
    linked->SetColorVariable(variable);
    const auto span = Span(2, 3, *linked); // the document's inline style follows the variable too
    ASSERT_EQ(variable->ValueChanged().HandlerCount(), 3u);
    {
        TextLayout layout(Source("ab cd ef\ngh", style, {span}), style, true, 0, 0, 24, NoLimit);
        EXPECT_EQ(variable->ValueChanged().HandlerCount(), 3u);
        const auto& run = *layout.TextLines()[0]->TextRuns()[0];
        EXPECT_EQ(run.Properties()->Color(), gfx::SKColor(0xFF0000FFu));
    }
    EXPECT_EQ(variable->ValueChanged().HandlerCount(), 3u);
}

TEST(TextTaskLauncher, ShortTextsRunAtOnceLongOnesOnThePool) {
    const auto caller = std::this_thread::get_id();
    auto inlineTask = TextTaskLauncher::Run([] { return std::this_thread::get_id(); }, 100);
    ASSERT_TRUE(inlineTask.IsCompleted());
    EXPECT_EQ(inlineTask.Get(), caller);
    auto pooled = TextTaskLauncher::Run([] { return std::this_thread::get_id(); }, 101);
    EXPECT_NE(pooled.Get(), caller);

    // Errors complete the task either way.
    auto failing = TextTaskLauncher::Run([]() -> int { throw std::runtime_error("bad"); }, 10);
    EXPECT_TRUE(failing.IsFaulted());
    auto layout = TextTaskLauncher::Run(
        [] {
            return std::make_shared<TextLayout>(Source(std::string(150, 'a'), Style()), Style(), false, 0, 0, 60,
                                                NoLimit);
        },
        150);
    EXPECT_EQ(layout.Get()->TextLines().size(), 15u);
}

// All formatting state is per thread: layouts of the same styled text can be built on several threads at once.
TEST(TextLayout, LaysOutOnSeveralThreadsAtOnce) {
    auto style = Style();
    auto red = Style(16);
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    const std::string text =
        "Mixed שלום text with 字 and emoji 👍🏽 in several paragraphs.\nSecond paragraph, ليلة "
        "سعيدة.\n";
    const auto source = Source(text + text + text, style, {Span(6, 4, *red)});
    const TextLayout reference(source, style, true, 0, 0, 90, NoLimit);
    std::vector<std::string> expected = LineTexts(reference);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                const TextLayout layout(source, style, true, 0, 0, 90, NoLimit);
                if (LineTexts(layout) != expected) ++mismatches;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}
