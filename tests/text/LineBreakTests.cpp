#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IcuOracle.h"
#include "text/Codepoint.h"
#include "text/LineBreakEnumerator.h"

using namespace Ostrel::Text;
using Ostrel::Text::Testing::Describe;
using Ostrel::Text::Testing::IcuBreak;
using Ostrel::Text::Testing::Utf16;

namespace {

std::vector<LineBreak> Breaks(const std::u16string& text) {
    std::vector<LineBreak> breaks;
    LineBreakEnumerator enumerator(text);
    LineBreak lineBreak;
    while (enumerator.MoveNext(lineBreak)) breaks.push_back(lineBreak);
    EXPECT_EQ(lineBreak, LineBreak{});
    EXPECT_FALSE(enumerator.MoveNext(lineBreak));
    return breaks;
}

std::vector<IcuBreak> WrapPositions(const std::u16string& text) {
    std::vector<IcuBreak> positions;
    for (const LineBreak& b : Breaks(text)) positions.push_back({b.WrapPosition, b.IsRequired});
    return positions;
}

std::string FormatBreaks(const std::vector<IcuBreak>& breaks) {
    std::string out;
    for (const IcuBreak& b : breaks) out += std::to_string(b.Position) + (b.IsRequired ? "! " : " ");
    return out;
}

} // namespace

namespace Ostrel::Text {
void PrintTo(const LineBreak& b, std::ostream* os) {
    *os << "{" << b.MeasurePosition << ", " << b.WrapPosition << (b.IsRequired ? ", required}" : "}");
}
} // namespace Ostrel::Text

TEST(LineBreaks, Opportunities) {
    struct Case {
        const char* what;
        std::u32string text;
        std::vector<LineBreak> breaks; // measure, wrap, required
    };
    const Case cases[] = {
        {"empty text", U"", {}},
        {"a space b", U"a b", {{1, 2, false}, {3, 3, false}}},
        {"the break comes after the spaces", U"a  b", {{1, 3, false}, {4, 4, false}}},
        {"line feed", U"a\nb", {{1, 2, true}, {3, 3, false}}},
        {"only the LF of CR LF is left out of the measure", U"a\r\nb", {{2, 3, true}, {4, 4, false}}},
        {"a lone CR is a mandatory break", U"a\rb", {{1, 2, true}, {3, 3, false}}},
        {"a final LF", U"ab\n", {{2, 3, true}}},
        // NEL is not left out of the measure; the line separator (BK) is.
        {"NEL and line separator", U"a\u0085b\u2028c", {{2, 2, true}, {3, 4, true}, {5, 5, false}}},
        {"no break before a parenthesis after letters", U"ab(c)", {{5, 5, false}}},
        {"a break before other opening punctuation after letters", U"a\u2045b", {{1, 1, false}, {3, 3, false}}},
        {"regional indicators pair up", U"\U0001F1E9\U0001F1EA\U0001F1EB", {{4, 4, false}, {6, 6, false}}},
        {"no break after a hyphen that follows a Hebrew letter", U"\u05D0-a", {{3, 3, false}}},
        {"U+50005 is alphabetic", U"\U00050005 b", {{2, 3, false}, {4, 4, false}}},
        {"other unassigned code points are OP", U"\U00050006 b", {{4, 4, false}}},
        {"a break before a mark after a space", U"a \u0301", {{1, 2, false}, {3, 3, false}}},
        {"no break between a Mahjong tile and an emoji modifier", U"\U0001F000\U0001F3FB", {{4, 4, false}}},
        {"trailing spaces are measured out", U"ab  ", {{2, 4, false}}},
        {"surrogate pairs step back whole", U"\U0001F600 \U0001F600", {{2, 3, false}, {5, 5, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Breaks(Utf16(c.text)), c.breaks) << c.what;
}

// Mixed scripts, emoji and marks break where the reference library breaks them.
TEST(LineBreaks, MixedTextAgreesWithTheReference) {
    const std::u32string texts[] = {
        U"Hello world, the quick (brown) fox.",
        U"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",                         // Hebrew
        U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", // Arabic
        U"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3002\u6B21\u306E\u6587",  // Japanese
        U"\uD55C\uAD6D\uC5B4 \uD14D\uC2A4\uD2B8",                                     // Korean
        U"Hello \u05E9\u05DC\u05D5\u05DD world \u0645\u0631\u062D\u0628\u0627 \u65E5\u672C\u8A9E",
        U"a \U0001F469\u200D\U0001F52C b", // ZWJ sequence
        U"\U0001F468\u200D\U0001F469\u200D\U0001F467 family",
        U"\U0001F1FA\U0001F1F8\U0001F1E9\U0001F1EA",               // flags
        U"\U0001F44D\U0001F3FD ok \U0001F44B\U0001F3FB\U0001F44B", // skin tones
        U"e\u0301 x\u0308y \u05D1\u05BC\u05B8",                    // combining marks
        U"$100.00 (50%) 1,234.56 items -5 +3",
        U"http://example.com/a-b well-known a/b a.b.c",
        U"\u201CHi\u201D, he said. \u00ABquote\u00BB \u2014dash\u2014",
        U"line\none cr\r\nlf end\n",
        U"10\u00A0km a\u200Bb x(y) x[y] x{y} [1] 2",
        U"\u3001\u3002(\u65E5) \u300C\u65E5\u300D co-op's \"x\" (y)",
        U"\u05D0-\u05D1 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 123",
    };
    for (const std::u32string& t : texts) {
        const std::u16string text = Utf16(t);
        const auto ours = WrapPositions(text);
        const auto reference = Ostrel::Text::Testing::IcuLineBreaks(text);
        EXPECT_EQ(ours, reference) << Describe(text) << "\n ours " << FormatBreaks(ours) << "\n reference "
                                   << FormatBreaks(reference);
        // What lies between the measure and the wrap position is blanks and one line terminator.
        for (const LineBreak& b : Breaks(text)) {
            ASSERT_LE(b.MeasurePosition, b.WrapPosition);
            for (std::int32_t i = b.MeasurePosition; i < b.WrapPosition; ++i) {
                const char16_t unit = text[i];
                EXPECT_TRUE(unit == u' ' || unit == u'\n' || unit == u'\r') << Describe(text) << " at " << i;
            }
        }
    }
}

// Where the breaker deliberately differs from the standard algorithm, it gives its own answer.
TEST(LineBreaks, StatedDeviationsFromTheReference) {
    struct Case {
        const char* what;
        std::u32string text;
        std::vector<IcuBreak> ours;
    };
    const Case cases[] = {
        // Only ( [ { hold on to the letters before them.
        {"opening punctuation other than ( [ { after letters", U"a\u2045b", {{1, false}, {3, false}}},
        // An emoji modifier never starts a line after a Mahjong tile.
        {"Mahjong tile and emoji modifier", U"\U0001F000\U0001F3FB", {{4, false}}},
        // South-East Asian scripts are taken as alphabetic; no dictionary finds their words.
        {"Thai words", U"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", {{7, false}}},
    };
    for (const Case& c : cases) {
        const std::u16string text = Utf16(c.text);
        EXPECT_EQ(WrapPositions(text), c.ours) << c.what;
        EXPECT_NE(Ostrel::Text::Testing::IcuLineBreaks(text), c.ours) << c.what << ": no longer a deviation";
    }
}

TEST(LineBreaks, FindPriorNonWhitespace) {
    const std::u16string text = u"ab  \r\n";
    const LineBreakEnumerator enumerator(text);
    EXPECT_EQ(enumerator.FindPriorNonWhitespace(6), 5); // one final LF only
    EXPECT_EQ(enumerator.FindPriorNonWhitespace(4), 2);
    EXPECT_EQ(enumerator.FindPriorNonWhitespace(0), 0);
    EXPECT_EQ(LineBreakEnumerator(u"  ").FindPriorNonWhitespace(2), 0);
}
