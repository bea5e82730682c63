#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShapedRunFixtures.h"
#include "platform/base/Exceptions.h"
#include "text/GlyphRun.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

TEST(ShapedBuffer, FindsGlyphsAndSplits) {
    const auto text = Shared(u"0123456789abcdef");
    // Characters 10..14; a ligature glyph covers 11 and 12.
    auto buffer = MakeBuffer(text, 10, 5, {{10, 10}, {11, 10}, {13, 10}, {13, 0}, {14, 10}});
    EXPECT_EQ(buffer->FindGlyphIndex(9), 0);
    EXPECT_EQ(buffer->FindGlyphIndex(12), 1); // inside the ligature
    EXPECT_EQ(buffer->FindGlyphIndex(13), 2); // the first glyph of its cluster
    EXPECT_EQ(buffer->FindGlyphIndex(20), 4);

    const auto whole = buffer->Split(5);
    EXPECT_EQ(whole.First, buffer);
    EXPECT_EQ(whole.Second, nullptr);
    EXPECT_THROW(buffer->Split(6), ArgumentOutOfRangeException);

    const auto parts = buffer->Split(3);
    EXPECT_EQ(parts.First->Text().Start(), 10);
    EXPECT_EQ(parts.First->Text().Length(), 3);
    EXPECT_EQ(parts.First->GlyphCount(), 2);
    EXPECT_EQ(parts.Second->Text().Start(), 13);
    EXPECT_EQ(parts.Second->GlyphCount(), 3);
    // Both parts view the same storage.
    parts.Second->GlyphInfos()[0].GlyphAdvance = 7;
    EXPECT_EQ(buffer->GlyphInfos()[2].GlyphAdvance, 7);
    buffer->Dispose();
    EXPECT_EQ(parts.Second->GlyphInfos()[0].GlyphAdvance, 7); // still held by the part

    buffer = MakeSimpleBuffer(text, 0, 3);
    buffer->Reverse();
    EXPECT_EQ(buffer->GlyphInfos()[0].GlyphCluster, 2);
}

TEST(GlyphInfo, EqualityAndText) {
    GlyphInfo a{3, 0, 10.5f, {1, -2}};
    GlyphInfo b = a;
    EXPECT_EQ(a, b);
    a.GlyphAdvance = b.GlyphAdvance = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(a, b);
    EXPECT_EQ(GlyphInfo({3, 0, 10.5f, {1, -2}}).ToString(),
              "GlyphInfo { GlyphIndex = 3, GlyphCluster = 0, GlyphAdvance = 10.5, GlyphOffset = <1, -2> }");
}

TEST(GlyphRun, MetricsLeaveOutTrailingWhitespace) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<Glyph> glyphs;
        std::int8_t level;
        float width;
        float widthWithWhitespace;
        std::int32_t trailing;
        std::int32_t newLine;
    };
    const Case cases[] = {
        {"ab and a blank", u"ab ", {{0, 10}, {1, 10}, {2, 4}}, 0, 20, 24, 1, 0},
        {"CR LF shaped as one cluster of two glyphs", u"ab\r\n", {{0, 10}, {1, 10}, {2, 0}, {2, 0}}, 0, 20, 20, 2, 2},
        // Right to left in visual order: the blank's glyph comes first.
        {"Arabic and a blank, visual order", u"\u0628\u0628 ", {{2, 4}, {1, 10}, {0, 10}}, 1, 20, 24, 1, 0},
        {"a blank with a mark as one cluster", u"a \u0301", {{0, 10}, {1, 4}, {1, 2}}, 0, 10, 16, 2, 0},
        {"no whitespace", u"abc", {{0, 10}, {1, 10}, {2, 10}}, 0, 30, 30, 0, 0},
    };
    for (const Case& c : cases) {
        const auto text = Shared(c.text);
        GlyphRun run(MakeBuffer(text, 0, static_cast<std::int32_t>(c.text.size()), c.glyphs, c.level));
        const GlyphRunMetrics& m = run.Metrics();
        EXPECT_FLOAT_EQ(m.Width, c.width) << c.what;
        EXPECT_FLOAT_EQ(m.WidthIncludingTrailingWhitespace, c.widthWithWhitespace) << c.what;
        EXPECT_EQ(m.TrailingWhitespaceLength, c.trailing) << c.what;
        EXPECT_EQ(m.NewLineLength, c.newLine) << c.what;
        EXPECT_FLOAT_EQ(m.Height, 13.2f) << c.what;
        EXPECT_LE(m.FirstCluster, m.LastCluster) << c.what;
    }
    GlyphRun run(MakeSimpleBuffer(Shared(u"abc"), 0, 3));
    EXPECT_FLOAT_EQ(run.Scale(), 0.012f);
    EXPECT_FLOAT_EQ(run.BaselineOrigin().y, 9.6f);
    EXPECT_FLOAT_EQ(run.Size().width, 30);
}

TEST(GlyphRun, HitsInALeftToRightRun) {
    GlyphRun run(MakeSimpleBuffer(Shared(u"abc"), 0, 3));
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({1, 0}), 10);
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({1, 1}), 20);
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({2, 1}), 30);
    bool inside = false;
    EXPECT_EQ(run.GetCharacterHitFromDistance(14, inside), CharacterHit(1, 0));
    EXPECT_TRUE(inside);
    EXPECT_EQ(run.GetCharacterHitFromDistance(16, inside), CharacterHit(1, 1));
    EXPECT_EQ(run.GetCharacterHitFromDistance(15, inside), CharacterHit(1, 0)); // exactly half: leading
    EXPECT_EQ(run.GetCharacterHitFromDistance(0, inside), CharacterHit(0, 0));
    EXPECT_FALSE(inside);
    EXPECT_EQ(run.GetCharacterHitFromDistance(30, inside), CharacterHit(2, 1));
    EXPECT_FALSE(inside);
    EXPECT_EQ(run.GetNextCaretCharacterHit({0, 0}), CharacterHit(1, 0));
    EXPECT_EQ(run.GetNextCaretCharacterHit({2, 0}), CharacterHit(2, 1));
    EXPECT_EQ(run.GetNextCaretCharacterHit({1, 1}), CharacterHit(2, 1));
    EXPECT_EQ(run.GetPreviousCaretCharacterHit({0, 0}), CharacterHit(0, 0));
    EXPECT_EQ(run.GetPreviousCaretCharacterHit({2, 0}), CharacterHit(1, 0));
    EXPECT_EQ(run.GetPreviousCaretCharacterHit({1, 1}), CharacterHit(1, 0));
}

TEST(GlyphRun, ClustersOfSeveralCharactersOrGlyphs) {
    const auto text = Shared(u"\uFB01xe\u0301");
    // A ligature of characters 0-1, then x, then e with a mark shaped as two glyphs.
    GlyphRun run(MakeBuffer(text, 0, 4, {{0, 12}, {2, 10}, {3, 8}, {3, 0}}));
    float width = 0;
    EXPECT_EQ(run.FindNearestCharacterHit(1, width), CharacterHit(0, 2));
    EXPECT_FLOAT_EQ(width, 12);
    // The trailing edge of x is the leading edge of the e cluster, before both of its glyphs.
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({2, 1}), 22);
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({3, 0}), 22);
    // The last cluster takes its length from the text.
    EXPECT_EQ(run.FindNearestCharacterHit(3, width), CharacterHit(3, 1));
    EXPECT_FLOAT_EQ(width, 8);

    const auto offset = Shared(u"0123456789abc");
    GlyphRun late(MakeSimpleBuffer(offset, 10, 3));
    EXPECT_EQ(late.FindNearestCharacterHit(12, width), CharacterHit(12, 1));
    EXPECT_EQ(late.FindGlyphIndex(11), 1);

    GlyphRun empty(MakeBuffer(offset, 0, 0, {}));
    EXPECT_EQ(empty.FindGlyphIndex(7), 7);
}

TEST(GlyphRun, HitsInARightToLeftRun) {
    // Three characters in visual order: clusters 2, 1, 0 from the left.
    GlyphRun run(MakeBuffer(Shared(u"\u05D0\u05D1\u05D2"), 0, 3, {{2, 10}, {1, 10}, {0, 10}}, 1));
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({0, 0}), 30);
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({2, 0}), 10);
    EXPECT_FLOAT_EQ(run.GetDistanceFromCharacterHit({2, 1}), 0);
    bool inside = false;
    EXPECT_EQ(run.GetCharacterHitFromDistance(25, inside), CharacterHit(0, 0, true));
    EXPECT_TRUE(inside);
    EXPECT_EQ(run.GetCharacterHitFromDistance(22, inside), CharacterHit(0, 1, true));
    EXPECT_EQ(run.GetCharacterHitFromDistance(-1, inside), CharacterHit(2, 1, true));
    EXPECT_EQ(run.GetCharacterHitFromDistance(40, inside), CharacterHit(0, 0, true));
    EXPECT_EQ(run.FindGlyphIndex(0), 2);
    EXPECT_EQ(run.FindGlyphIndex(5), 0);
    EXPECT_EQ(run.GetNextCaretCharacterHit({0, 0}), CharacterHit(1, 0, true));
}

TEST(ShapedTextRun, SplitsAndMeasures) {
    const auto text = Shared(u"abcde");
    auto run = MakeRun(MakeSimpleBuffer(text, 0, 5, 10, 1));
    run->Reverse(); // visual order, as the line's reordering leaves it
    EXPECT_TRUE(run->IsReversed());
    const auto parts = run->Split(2);
    EXPECT_EQ(parts.First->ToString(), "de");
    EXPECT_EQ(parts.Second->ToString(), "abc");
    EXPECT_FALSE(parts.First->IsReversed());
    EXPECT_FALSE(parts.Second->IsReversed());
    EXPECT_THROW(run->Split(0), ArgumentOutOfRangeException);
    EXPECT_THROW(run->Split(5), ArgumentOutOfRangeException);

    auto ltr = MakeRun(MakeSimpleBuffer(text, 0, 5));
    std::int32_t length = 0;
    EXPECT_TRUE(ltr->TryMeasureCharacters(25, length));
    EXPECT_EQ(length, 2);
    EXPECT_FALSE(ltr->TryMeasureCharacters(5, length));
    EXPECT_TRUE(ltr->TryMeasureCharacters(100, length));
    EXPECT_EQ(length, 5);
    float width = 0;
    EXPECT_TRUE(ltr->TryMeasureCharactersBackwards(35, length, width));
    EXPECT_EQ(length, 3);
    EXPECT_FLOAT_EQ(width, 30);
    EXPECT_FLOAT_EQ(ltr->TextMetrics().LineHeight, 13.2f);

    // The strike-out position of the face lies above the baseline, so the line is drawn at half of
    // (line height + thickness) from the top.
    const StrikethroughData strike = ltr->GetStrikethroughData();
    EXPECT_FLOAT_EQ(strike.Thickness, 0.6f);
    EXPECT_FLOAT_EQ(strike.Start.y, (13.2f + 0.6f) / 2);
    EXPECT_FLOAT_EQ(strike.End.x - strike.Start.x, 50);
}
