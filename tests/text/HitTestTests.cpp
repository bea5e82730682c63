#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShapedRunFixtures.h"
#include "TextTestFonts.h"
#include "support/RectExpect.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

std::shared_ptr<TextLine> HitLine(const std::string& text, std::shared_ptr<TextStyle> style = nullptr,
                                  std::vector<std::shared_ptr<const InlineStyle>> spans = {}) {
    if (!style) style = Style();
    auto source = Source(text, style, std::move(spans));
    return TextFormatter::FormatLine(*source, 0, style, nullptr, INFINITY, 0);
}

// The caret indexes reached by stepping from the first to the last with next (or back with previous).
std::vector<std::int32_t> CaretWalk(const TextLine& line, bool forward) {
    std::vector<std::int32_t> carets;
    CharacterHit hit = forward
                           ? CharacterHit(line.FirstTextSourceIndex())
                           : line.GetCharacterHitFromDistance(line.Start() + line.WidthIncludingTrailingWhitespace());
    carets.push_back(hit.CaretIndex());
    for (int guard = 0; guard < 50; ++guard) {
        const CharacterHit next = forward ? line.GetNextCaretCharacterHit(hit) : line.GetPreviousCharacterHit(hit);
        if (next == hit) break;
        hit = next;
        carets.push_back(hit.CaretIndex());
    }
    return carets;
}

std::vector<gfx::SKRect> Rectangles(const std::vector<TextBounds>& bounds) {
    std::vector<gfx::SKRect> rectangles;
    for (const TextBounds& b : bounds) rectangles.push_back(b.Rectangle);
    return rectangles;
}

} // namespace

// At 12 every character is 6 wide; the combining acute has no width and joins the cluster of its base.
TEST(TextLineHitTest, CaretsStepOverWholeGraphemes) {
    const auto line = HitLine("e\u0301x");
    EXPECT_EQ(CaretWalk(*line, true), (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_EQ(CaretWalk(*line, false), (std::vector<std::int32_t>{3, 2, 0}));
    EXPECT_FLOAT_EQ(line->GetDistanceFromCharacterHit(CharacterHit(2)), 6);
    EXPECT_FLOAT_EQ(line->GetDistanceFromCharacterHit(CharacterHit(2, 1)), 12);
    // Left of the line: the first character's leading edge; right of it: the last character's trailing edge.
    EXPECT_EQ(line->GetCharacterHitFromDistance(-5), CharacterHit(0));
    EXPECT_EQ(line->GetCharacterHitFromDistance(100), CharacterHit(2, 1));
    // The previous stop of the first character is itself.
    EXPECT_EQ(line->GetPreviousCharacterHit(CharacterHit(0)), CharacterHit(0));
}

// "ab אבג cd": visually ab␣ | גבא | ␣cd, each character 6 wide.
TEST(TextLineHitTest, CaretsCrossBidiBoundaries) {
    const auto line = HitLine("ab אבג cd");
    EXPECT_EQ(CaretWalk(*line, true), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(CaretWalk(*line, false), (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    struct Case {
        std::int32_t caret;
        float distance;
    };
    for (const Case& c : {Case{0, 0}, Case{3, 18}, Case{4, 30}, Case{5, 24}, Case{6, 18}, Case{7, 42}, Case{9, 54}}) {
        EXPECT_FLOAT_EQ(line->GetDistanceFromCharacterHit(CharacterHit(c.caret)), c.distance) << c.caret;
    }
    // In ב (24 to 30, right to left): near its right edge the leading side, near its left edge the trailing side.
    EXPECT_EQ(line->GetCharacterHitFromDistance(27), CharacterHit(4, 0, true));
    EXPECT_EQ(line->GetCharacterHitFromDistance(25), CharacterHit(4, 1, true));
    // On the boundary between two left-to-right runs: the left run's trailing edge.
    auto red = Style();
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    EXPECT_EQ(HitLine("abcd", Style(), {Span(2, 2, *red)})->GetCharacterHitFromDistance(12), CharacterHit(1, 1));
}

TEST(TextLineHitTest, SelectionBoundsOverMixedDirections) {
    const auto line = HitLine("ab אבג cd");
    // b and the blank (6 to 18), then א and ב (24 to 36): two directions, two bounds, by left edge.
    const auto bounds = line->GetTextBounds(1, 4);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(Rectangles(bounds), (std::vector<gfx::SKRect>{{6, 0, 18, 13.2f}, {24, 0, 36, 13.2f}}));
    EXPECT_EQ(bounds[1].FlowDirection, FlowDirection::RightToLeft);
    EXPECT_EQ(bounds[0].TextRunBounds[0].TextSourceCharacterIndex, 1);
    EXPECT_EQ(bounds[0].TextRunBounds[0].Length, 2);
    EXPECT_EQ(bounds[1].TextRunBounds[0].TextSourceCharacterIndex, 3);
    EXPECT_EQ(bounds[1].TextRunBounds[0].Length, 2);

    // Runs of one direction and different styles merge into one rectangle.
    auto red = Style();
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    const auto styled = HitLine("abcd", Style(), {Span(2, 2, *red)})->GetTextBounds(0, 4);
    ASSERT_EQ(styled.size(), 1u);
    EXPECT_EQ(styled[0].Rectangle, gfx::SKRect(0, 0, 24, 13.2f));
    EXPECT_EQ(styled[0].TextRunBounds.size(), 2u);
    EXPECT_EQ(styled[0].TextRunBounds[1].ToString(),
              "TextRunBounds { TextSourceCharacterIndex = 2, Length = 2, Rectangle = "
              "{Left=12,Top=0,Width=12,Height=13.2}, TextRun = cd }");
}

TEST(TextLayoutHitTest, RangesJoinAcrossDirectionsAndLines) {
    // b, the blank, then all of אבג: 6 to 18 and 18 to 36 meet and join in the layout's rectangles.
    const auto mixed = Layout("ab אבג cd", Style(), INFINITY);
    EXPECT_EQ(mixed->TextLines()[0]->GetTextBounds(1, 5).size(), 2u);
    EXPECT_EQ(mixed->HitTestTextRange(1, 5), (std::vector<gfx::SKRect>{{6, 0, 36, 13.2f}}));

    // Three lines in boxes of 20: one rectangle per line, the natural height centred in each box.
    auto tall = Style();
    tall->SetIsAutoLineHeight(false);
    tall->SetLineHeight(20);
    const auto lines = Layout("aaa bbb ccc", tall, 24);
    const auto rectangles = lines->HitTestTextRange(2, 8);
    ASSERT_EQ(rectangles.size(), 3u);
    Ostrel::Testing::ExpectRect(rectangles[0], 12, 3.4f, 24, 16.6f);
    Ostrel::Testing::ExpectRect(rectangles[1], 0, 23.4f, 24, 36.6f);
    Ostrel::Testing::ExpectRect(rectangles[2], 0, 43.4f, 12, 56.6f);
    EXPECT_TRUE(Layout("", Style(), 100)->HitTestTextRange(0, 0).empty());
}

TEST(TextLayoutHitTest, PointsMapToCaretPositions) {
    const auto layout = Layout("ab\ncd", Style(), 100);
    // Past the end of a line that ends in a line feed: the caret stays before the terminator.
    TextHitTestResult hit = layout->HitTestPoint(100, 5);
    EXPECT_EQ(hit.TextPosition, 2);
    EXPECT_EQ(hit.CharacterHit, CharacterHit(2, 0));
    EXPECT_FALSE(hit.IsInside);
    EXPECT_FALSE(hit.IsTrailing);
    // Inside the second line.
    hit = layout->HitTestPoint(8, 20);
    EXPECT_EQ(hit.CharacterHit, CharacterHit(4, 0));
    EXPECT_TRUE(hit.IsInside);
    // Below the last line: trailing, on the last line.
    hit = layout->HitTestPoint(8, 100);
    EXPECT_TRUE(hit.IsTrailing);
    EXPECT_EQ(hit.CharacterHit.FirstCharacterIndex, 4);
}

// In the Arabic word lam and alef form one ligature glyph: stepping back by grapheme stops between them.
TEST(TextLineHitTest, PreviousCaretByGraphemeInsideALigature) {
    auto style = Style(20, CatalogueFace("KacstOne"));
    style->SetFlags(style->Flags() | TextStyleFlags::RTL);
    const auto line = HitLine("سلام", style);
    EXPECT_EQ(line->GetPreviousCharacterHit(CharacterHit(1, 2), true), CharacterHit(2));
    EXPECT_EQ(line->GetPreviousCharacterHit(CharacterHit(1, 2), false), CharacterHit(1));
    EXPECT_EQ(line->GetNextCaretCharacterHit(CharacterHit(1)), CharacterHit(3, 0, true));
}

// A collapsed line's ellipsis counts its clusters from 0: caret stops on it never move against the direction asked,
// and a line collapsed to nothing has no stop after its start.
TEST(TextLineHitTest, CaretStopsOnCollapsedLinesStayInOrder) {
    auto style = Style();
    style->SetFlags(style->Flags() | TextStyleFlags::RTL);
    // The second line keeps no character of its own: the ellipsis alone stands for character 1.
    const auto layout = Layout("אבג", style, 8, true, 2);
    ASSERT_EQ(layout->TextLines().size(), 2u);
    const auto& line = *layout->TextLines()[1];
    ASSERT_TRUE(line.HasCollapsed());
    ASSERT_EQ(line.TextRuns().size(), 1u);
    CharacterHit hit(line.FirstTextSourceIndex());
    for (int step = 0; step < 20; ++step) {
        const CharacterHit next = line.GetNextCaretCharacterHit(hit);
        if (next == hit) break;
        EXPECT_GT(next.CaretIndex(), hit.CaretIndex());
        hit = next;
    }
    EXPECT_EQ(hit, CharacterHit(1, 1));
    EXPECT_LE(line.GetPreviousCharacterHit(hit).CaretIndex(), hit.CaretIndex());

    const auto nothing = Layout("abc", Style(), 2, true, 1); // narrower than the ellipsis
    const auto& empty = *nothing->TextLines()[0];
    ASSERT_TRUE(empty.TextRuns().empty());
    EXPECT_EQ(empty.GetNextCaretCharacterHit(CharacterHit(1)), CharacterHit(1));
    EXPECT_EQ(empty.GetPreviousCharacterHit(CharacterHit(1)), CharacterHit(0));
}
