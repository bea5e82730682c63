#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "text/ShapedTextRun.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"
#include "text/TextLineBreak.h"
#include "text/TextTrimming.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

constexpr float Infinite = INFINITY;

// The lines of a text formatted one after the other, as the layout does, without its limits.
std::vector<std::shared_ptr<TextLine>> FormatAll(const ITextSource& source, const std::shared_ptr<TextStyle>& style,
                                                 float width, float minWidth = 0) {
    std::vector<std::shared_ptr<TextLine>> lines;
    std::int32_t index = 0;
    std::shared_ptr<TextLineBreak> previous;
    while (auto line = TextFormatter::FormatLine(source, index, style, previous, width, minWidth)) {
        index += line->Length();
        previous = line->TextLineBreak();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Texts(const std::vector<std::shared_ptr<TextLine>>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line->ToString());
    return texts;
}

std::shared_ptr<TextStyle> Aligned(TextHorizontalAlignment alignment, bool rightToLeft = false) {
    auto style = Style();
    style->SetHorizontalAlignment(alignment);
    if (rightToLeft) style->SetFlags(style->Flags() | TextStyleFlags::RTL);
    return style;
}

std::shared_ptr<TextLine> OneLine(const std::string& text, const std::shared_ptr<TextStyle>& style, float width,
                                  float minWidth = 0) {
    return TextFormatter::FormatLine(*Source(text, style), 0, style, nullptr, width, minWidth);
}

} // namespace

// The test face at 12: 6 per character, ascent -9.6, descent 2.4, line gap 1.2.
TEST(TextFormatter, WrapsAParagraphWithTheFontsLineMetrics) {
    auto style = Style();
    const auto source = Source("Hello world foo", style);
    const auto lines = FormatAll(*source, style, 80); // fits "Hello world f"
    ASSERT_EQ(Texts(lines), (std::vector<std::string>{"Hello world ", "foo\n"}));
    const TextLine& first = *lines[0];
    EXPECT_EQ(first.Length(), 12);
    EXPECT_FLOAT_EQ(first.Width(), 66);
    EXPECT_FLOAT_EQ(first.WidthIncludingTrailingWhitespace(), 72);
    EXPECT_EQ(first.TrailingWhitespaceLength(), 1);
    EXPECT_FLOAT_EQ(first.Height(), 13.2f);
    EXPECT_FLOAT_EQ(first.LineHeight(), 13.2f);
    EXPECT_FLOAT_EQ(first.Baseline(), 9.6f);
    EXPECT_FALSE(first.HasOverflowed());
    ASSERT_TRUE(first.TextLineBreak());
    EXPECT_TRUE(first.TextLineBreak()->IsSplit());
    EXPECT_EQ(lines[1]->FirstTextSourceIndex(), 12);
    EXPECT_FALSE(lines[1]->TextLineBreak());

    // An explicit line height centres the natural text in the line box.
    auto tall = Style();
    tall->SetIsAutoLineHeight(false);
    tall->SetLineHeight(20);
    const auto boxed = OneLine("Hello", tall, Infinite);
    EXPECT_FLOAT_EQ(boxed->LineHeight(), 20);
    EXPECT_FLOAT_EQ(boxed->Height(), 13.2f);
    const auto& run = static_cast<const ShapedTextRun&>(*boxed->TextRuns()[0]);
    EXPECT_FLOAT_EQ(boxed->GetBaselineOffset(run), 3.4f);
}

TEST(TextFormatter, SuperscriptRunsShrinkAndRise) {
    auto style = Style();
    auto raised = Style();
    raised->SetBaselinePosition(BaselinePosition::Superscript);
    auto lowered = Style();
    lowered->SetBaselinePosition(BaselinePosition::Subscript);
    const auto source = Source("a2b2", style, {Span(1, 1, *raised), Span(3, 1, *lowered)});
    const auto line = TextFormatter::FormatLine(*source, 0, style, nullptr, Infinite, 0);
    ASSERT_EQ(line->TextRuns().size(), 4u);
    const auto& normal = static_cast<const ShapedTextRun&>(*line->TextRuns()[0]);
    const auto& superscript = static_cast<const ShapedTextRun&>(*line->TextRuns()[1]);
    const auto& subscript = static_cast<const ShapedTextRun&>(*line->TextRuns()[3]);
    EXPECT_FLOAT_EQ(superscript.TextMetrics().FontRenderingEmSize, 7.2f);
    EXPECT_FLOAT_EQ(superscript.TextMetrics().Ascent, -5.76f);
    EXPECT_FLOAT_EQ(superscript.TextMetrics().LineHeight, 7.92f);
    // Against the box of a normal run of the small size (whose top lies 9.6 - 5.76 lower than the line's top):
    const float smallTop = line->GetBaselineOffset(normal) + 9.6f - 5.76f;
    EXPECT_FLOAT_EQ(line->GetBaselineOffset(superscript), smallTop - 0.45f * 7.92f);
    EXPECT_FLOAT_EQ(line->GetBaselineOffset(subscript), smallTop + 0.2f * 7.92f);
}

TEST(TextFormatter, BreaksInsideWordsOnlyWhenNoOpportunityFits) {
    auto style = Style();
    // A word wider than the width breaks after the last whole cluster that fits; a cluster wider than the width
    // still forms a line.
    EXPECT_EQ(Texts(FormatAll(*Source("abcdefgh", style), style, 20)),
              (std::vector<std::string>{"abc", "def", "gh\n"}));
    EXPECT_EQ(Texts(FormatAll(*Source("ab", style), style, 4)), (std::vector<std::string>{"a", "b\n"}));

    // The end of a run is no wrap position: the next run may go on with the word.
    auto red = Style();
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    const auto styled = Source("Hello world", style, {Span(0, 3, *red)});
    const auto lines = FormatAll(*styled, style, 24);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Length(), 4); // "Hell", an emergency break, not after "Hel"
    EXPECT_EQ(Texts(FormatAll(*styled, style, 48)), (std::vector<std::string>{"Hel lo ", "world\n"}));

    // Trailing blanks that do not fit start the next line.
    EXPECT_EQ(Texts(FormatAll(*Source("ab    ", style), style, 24)), (std::vector<std::string>{"ab  ", "  \n"}));
}

TEST(TextFormatter, ParagraphsEndAtTerminatorsAndNoWrapKeepsOneLine) {
    auto noWrap = Style();
    noWrap->SetFlags(noWrap->Flags() & ~TextStyleFlags::Wrap);
    const auto lines = FormatAll(*Source("abc\ndef", noWrap), noWrap, 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Length(), 4);
    EXPECT_EQ(lines[0]->NewlineLength(), 1);
    EXPECT_FALSE(lines[0]->TextLineBreak());
    EXPECT_TRUE(lines[1]->HasOverflowed());
    EXPECT_FLOAT_EQ(lines[1]->Width(), 18);

    // A wrapping line break given to a style that does not wrap is emptied and ignored.
    auto style = Style();
    const auto source = Source("aaa bbb", style);
    const auto first = TextFormatter::FormatLine(*source, 0, style, nullptr, 30, 0);
    ASSERT_TRUE(first->TextLineBreak());
    const auto rest = TextFormatter::FormatLine(*source, 4, noWrap, first->TextLineBreak(), 30, 0);
    EXPECT_FALSE(static_cast<WrappingTextLineBreak&>(*first->TextLineBreak()).HasRemainingRuns());
    EXPECT_EQ(rest->ToString(), "bbb\n");

    EXPECT_EQ(TextFormatter::FormatLine(*Source("", style), 0, style, nullptr, 30, 0), nullptr);
}

TEST(TextFormatter, FlowDirectionComesFromTheFirstStrongCharacter) {
    auto style = Style();
    EXPECT_EQ(OneLine("سلام abc", style, Infinite)->ResolvedFlowDirection(), FlowDirection::RightToLeft);
    EXPECT_EQ(OneLine("abc سلام", style, Infinite)->ResolvedFlowDirection(), FlowDirection::LeftToRight);
}

TEST(TextLine, AlignsWithAndWithoutTrailingWhitespace) {
    // "Hello world " : 66 wide without the blank, 72 with it.
    EXPECT_FLOAT_EQ(OneLine("Hello world ", Aligned(TextHorizontalAlignment::Right), 200)->Start(), 128);
    EXPECT_FLOAT_EQ(OneLine("Hello world ", Aligned(TextHorizontalAlignment::Center), 200)->Start(), 67);
    EXPECT_FLOAT_EQ(OneLine("Hello world ", Aligned(TextHorizontalAlignment::Left), 200)->Start(), 0);
    // Start and End follow the paragraph direction.
    EXPECT_FLOAT_EQ(OneLine("abc", Aligned(TextHorizontalAlignment::Start, true), 100)->Start(), 82);
    EXPECT_FLOAT_EQ(OneLine("abc", Aligned(TextHorizontalAlignment::End, true), 100)->Start(), 0);
    EXPECT_FLOAT_EQ(OneLine("abc", Aligned(TextHorizontalAlignment::End), 100)->Start(), 82);
    EXPECT_FLOAT_EQ(OneLine("אבג", Aligned(TextHorizontalAlignment::DetectFromContent), 100)->Start(), 82);

    // In an infinite width a line narrower than the minimum width is aligned within it.
    const auto narrow = OneLine(std::string(20, 'x'), Aligned(TextHorizontalAlignment::Right), Infinite, 200);
    EXPECT_FLOAT_EQ(narrow->Start(), 80);
    EXPECT_FLOAT_EQ(narrow->ParagraphWidth(), 200);
    const auto wide = OneLine(std::string(42, 'x'), Aligned(TextHorizontalAlignment::Right), Infinite, 200);
    EXPECT_FLOAT_EQ(wide->Start(), 0);
    EXPECT_TRUE(std::isinf(wide->ParagraphWidth()));
}

TEST(TextLine, JustifySpreadsTheFreeWidthOverWordGaps) {
    auto line = OneLine("aa bb cc dd", Style(), Infinite);
    ASSERT_FLOAT_EQ(line->Width(), 66);
    line->Justify(InterWordJustification{96});
    EXPECT_FLOAT_EQ(line->Width(), 96);
    const auto glyphs = static_cast<const ShapedTextRun&>(*line->TextRuns()[0]).ShapedBuffer()->GlyphInfos();
    std::vector<float> advances;
    for (const GlyphInfo& glyph : glyphs) advances.push_back(glyph.GlyphAdvance);
    EXPECT_EQ(advances, (std::vector<float>{6, 6, 16, 6, 6, 16, 6, 6, 16, 6, 6}));
    line->Justify(InterWordJustification{Infinite});
    EXPECT_FLOAT_EQ(line->Width(), 96);
}

TEST(TextLine, TerminatorRunsTakeNoHeightAndCollapseWithoutPropertiesKeepsTheLine) {
    auto style = Style();
    auto huge = Style(40);
    const auto source = Source("ab\n", style, {Span(2, 1, *huge)});
    const auto line = TextFormatter::FormatLine(*source, 0, style, nullptr, Infinite, 0);
    ASSERT_EQ(line->TextRuns().size(), 2u);
    EXPECT_FLOAT_EQ(line->Height(), 13.2f);
    EXPECT_EQ(line->NewlineLength(), 1);

    EXPECT_EQ(line->Collapse({}), line);
    const std::shared_ptr<TextCollapsingProperties> none[] = {nullptr};
    EXPECT_EQ(line->Collapse(none), line);
}

// Finalizing twice (the layout does it when it aligns lines against the widest) keeps the visual order.
TEST(TextLine, FinalizingAgainKeepsTheVisualOrder) {
    const auto line = OneLine("ab אב גד cd", Style(), Infinite);
    std::vector<std::string> before;
    for (const auto& run : line->TextRuns()) before.push_back(run->ToString());
    line->SetParagraphWidth(300);
    std::vector<std::string> after;
    for (const auto& run : line->TextRuns()) after.push_back(run->ToString());
    EXPECT_EQ(before, after);
    EXPECT_EQ(before.front(), "ab ");
    EXPECT_EQ(before.back(), " cd");
    EXPECT_TRUE(line->HasRightToLeftRun());
}
