#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IcuOracle.h"
#include "platform/base/Exceptions.h"
#include "text/BidiAlgorithm.h"
#include "text/BidiData.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using Ostrel::Text::Testing::Describe;
using Ostrel::Text::Testing::Utf16;

namespace {

using Levels = std::vector<std::int8_t>;

// One level per code point.
Levels CodePointLevels(const std::u16string& text, std::int8_t paragraphLevel) {
    BidiData data;
    data.SetParagraphEmbeddingLevel(paragraphLevel);
    data.Append(text);
    BidiAlgorithm algorithm;
    algorithm.Process(data);
    const auto levels = algorithm.ResolvedLevels().Span();
    return Levels(levels.begin(), levels.end());
}

Levels CodePointLevels(const std::u32string& text, std::int8_t paragraphLevel) {
    return CodePointLevels(Utf16(text), paragraphLevel);
}

// One level per UTF-16 unit, as the reference library gives them.
Levels UnitLevels(const std::u16string& text, std::int8_t paragraphLevel) {
    const Levels levels = CodePointLevels(text, paragraphLevel);
    Levels units;
    std::size_t cp = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++cp) {
        units.push_back(levels[cp]);
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) units.push_back(levels[cp]), ++i;
    }
    return units;
}

std::string FormatLevels(const Levels& levels) {
    std::string out;
    for (auto l : levels) out += std::to_string(l) + " ";
    return out;
}

} // namespace

TEST(Bidi, ResolvesLevels) {
    struct Case {
        const char* what;
        std::u32string text;
        std::int8_t paragraph;
        Levels levels;
    };
    const Case cases[] = {
        {"empty", U"", 0, {}},
        {"Latin in a right-to-left paragraph", U"abc", 1, {2, 2, 2}},
        {"Hebrew in a left-to-right paragraph", U"\u05D0\u05D1", 0, {1, 1}},
        {"a European number after an Arabic letter is Arabic",
         U"\u0628"
         U"1",
         0,
         {1, 2}},
        {"1.2 right to left", U"1.2", 1, {2, 2, 2}},
        {"1,2 right to left", U"1,2", 1, {2, 2, 2}},
        {"1+2 right to left", U"1+2", 1, {2, 2, 2}},
        {"1.2 left to right", U"1.2", 0, {0, 0, 0}},
        {"1+2 left to right", U"1+2", 0, {0, 0, 0}},
        {"brackets around Latin stay left to right", U"a b (c)", 1, {2, 2, 2, 2, 2, 2, 2}},
        {"brackets around neutrals resolve as neutrals", U"\u05D0 (!) b", 0, {1, 0, 0, 0, 0, 0, 0}},
        {"an override makes Latin right to left", U"x\u202Eab\u202Cy", 0, {0, 0, 1, 1, 1, 0}},
        {"a mark after a bracket resolved right to left", U"\u05D0(\u05D1)\u0301 c", 0, {1, 1, 1, 1, 1, 0, 0}},
        {"trailing spaces take the paragraph level", U"abc  ", 1, {2, 2, 2, 1, 1}},
        {"a tab resets the spaces before it", U"\u05D0  \t\u05D1", 0, {1, 0, 0, 0, 1}},
        {"a zero-width joiner keeps the level of its emoji sequence",
         U"\u05D0 \U0001F469\u200D\U0001F52C \u05D1",
         0,
         {1, 1, 1, 1, 1, 1, 1}},
        {"a soft hyphen keeps the level of its word", U"\u05D0\u00AD\u05D1", 0, {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(CodePointLevels(c.text, c.paragraph), c.levels) << c.what;
}

TEST(Bidi, ParagraphLevelFromTheText) {
    BidiAlgorithm algorithm;
    auto resolve = [&](const std::u32string& text) {
        BidiData data;
        data.SetParagraphEmbeddingLevel(2);
        data.Append(Utf16(text));
        algorithm.Process(data);
        const std::int8_t level = algorithm.ResolveEmbeddingLevel(data.Classes());
        EXPECT_EQ(CodePointLevels(text, 2), CodePointLevels(text, level)) << Describe(Utf16(text));
        return level;
    };
    EXPECT_EQ(resolve(U"12\u05D0"), 1);
    // The isolate is skipped: the first strong character outside it is Latin.
    EXPECT_EQ(resolve(U"\u2067\u05D0\u2069b"), 0);
    EXPECT_EQ(resolve(U"\u2067\u05D0"), 0); // an isolate without its PDI ends the search
    EXPECT_EQ(resolve(U"!?"), 0);
    EXPECT_EQ(resolve(U"\u0627b"), 1);
}

TEST(Bidi, BracketPairsAreSoughtUpToSixtyThreeOpeners) {
    // In a right-to-left paragraph, paired closing brackets around Latin after Latin are left to right (2);
    // unpaired ones are neutrals before the paragraph's end (1).
    for (const auto& [openers, closingLevel] : {std::pair{63, 2}, std::pair{64, 1}}) {
        std::u32string text = U"a ";
        text += std::u32string(openers, U'(') + U"b" + std::u32string(openers, U')');
        const Levels levels = CodePointLevels(text, 1);
        EXPECT_EQ(levels.back(), closingLevel) << openers;
    }
}

TEST(Bidi, EmbeddingsStopAtTheMaximumDepth) {
    std::u32string text(126, U'\u202B');
    text += U"\u05D0";
    EXPECT_EQ(CodePointLevels(text, 0).back(), 125);
    std::u32string isolates(130, U'\u2067');
    isolates += U"\u05D0";
    EXPECT_EQ(CodePointLevels(isolates, 0).back(), 125);
}

TEST(Bidi, MixedTextAgreesWithTheReference) {
    const std::u32string texts[] = {
        U"Hello \u05E9\u05DC\u05D5\u05DD world",
        U"\u05E9\u05DC\u05D5\u05DD, Hello 123!",
        U"\u0645\u0631\u062D\u0628\u0627 123 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 4.5",
        U"\u0627 1.2 \u0661\u0662 $5 5% -3",
        U"\u65E5\u672C\u8A9E \u05D0\u05D1 abc \u3002",
        U"a \U0001F469\u200D\U0001F52C \u05D0 \U0001F468\u200D\U0001F469\u200D\U0001F467",
        U"\u05D0 \U0001F44D\U0001F3FD \U0001F1FA\U0001F1F8 b \U0001F44B\U0001F3FF",
        U"e\u0301 \u05D1\u05BC\u05B8 x\u0308 \u0628\u064E",
        U"\u05D0 (a b) [\u05D1] c {d \u05D2}",
        U"\u0627 \u3008b\u3009 \u2329c\u232A",
        U"a\u00ADb \u05D0\u00AD\u05D1 \u200B",
        U"\u05D0 \u2067abc\u2069 d \u2066\u05D1\u2069 \u2068e\u2069",
        U"  \u05D0  ",
        U"\u05D0\tb  ",
    };
    for (const std::u32string& t : texts) {
        const std::u16string text = Utf16(t);
        for (std::int8_t level : {0, 1, 2}) {
            const Levels ours = UnitLevels(text, level);
            const Levels reference = Ostrel::Text::Testing::IcuBidiLevels(text, level);
            EXPECT_EQ(ours, reference) << Describe(text) << " paragraph " << int(level) << "\n ours      "
                                       << FormatLevels(ours) << "\n reference " << FormatLevels(reference);
        }
    }
}

// Explicit embedding controls (removed by X9) take the level of the code point before them; the visible text
// resolves as the reference library resolves it.
TEST(Bidi, EmbeddingControlsTakeThePrecedingLevel) {
    const std::u16string text = Utf16(U"a \u202Bb \u05D0\u202C c \u202Dd\u202C");
    for (std::int8_t paragraph : {0, 1}) {
        const Levels ours = UnitLevels(text, paragraph);
        const Levels reference = Ostrel::Text::Testing::IcuBidiLevels(text, paragraph);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool control = text[i] >= 0x202A && text[i] <= 0x202E;
            if (control) {
                EXPECT_EQ(ours[i], ours[i - 1]) << i;
            } else {
                EXPECT_EQ(ours[i], reference[i]) << i << " paragraph " << int(paragraph);
            }
        }
    }
}

TEST(Bidi, IsolatesDoNotMatchAcrossParagraphSeparators) {
    // U+001C (class B) can stand inside a paragraph of a text layer; the isolate before it stays unmatched.
    for (std::int8_t paragraph : {0, 1, 2}) {
        Levels levels;
        EXPECT_NO_THROW(levels = CodePointLevels(U"\u2066a\u001Cb\u2069c", paragraph));
        ASSERT_EQ(levels.size(), 6u);
        EXPECT_EQ(levels[2], paragraph == 1 ? 1 : 0); // the separator takes the paragraph level
    }
}

TEST(BidiData, AppendsRunsAndResets) {
    BidiData data;
    data.SetParagraphEmbeddingLevel(1);
    data.Append(u"a(");
    data.Append(Utf16(U"\U0001F600\u3009\u202A\u2066"));
    EXPECT_EQ(data.Length(), 6); // code points, not units
    EXPECT_TRUE(data.HasBrackets());
    EXPECT_TRUE(data.HasEmbeddings());
    EXPECT_TRUE(data.HasIsolates());
    const auto classes = data.Classes().Span();
    EXPECT_EQ(classes[0], BidiClass::LeftToRight);
    EXPECT_EQ(classes[2], BidiClass::OtherNeutral);
    EXPECT_EQ(classes[4], BidiClass::LeftToRightEmbedding);
    EXPECT_EQ(data.PairedBracketTypes().Span()[1], BidiPairedBracketType::Open);
    EXPECT_EQ(data.PairedBracketValues().Span()[1], 0x29);   // an opener holds its closer
    EXPECT_EQ(data.PairedBracketValues().Span()[3], 0x232A); // U+3009 by its canonical form
    data.Reset();
    EXPECT_EQ(data.Length(), 0);
    EXPECT_EQ(data.ParagraphEmbeddingLevel(), 0);
    EXPECT_FALSE(data.HasBrackets() || data.HasEmbeddings() || data.HasIsolates());
    EXPECT_EQ(data.Classes().Length(), 0);
}

TEST(BidiAlgorithm, LevelBufferAndReuse) {
    BidiData data;
    data.Append(u"a\u05D0");
    BidiAlgorithm algorithm;
    ArrayBuilder<std::int8_t> wrong;
    wrong.SetLength(3);
    try {
        algorithm.Process(data.Classes(), data.PairedBracketTypes(), data.PairedBracketValues(), 0, false, false, false,
                          wrong.AsSlice());
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Out levels must be the same length as the input data"),
                  std::string::npos);
    }
    ArrayBuilder<std::int8_t> levels;
    levels.SetLength(2);
    algorithm.Process(data.Classes(), data.PairedBracketTypes(), data.PairedBracketValues(), 0, false, false, false,
                      levels.AsSlice());
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 1);
    algorithm.Reset();
    EXPECT_EQ(algorithm.ResolvedLevels().Length(), 0);
    algorithm.Process(data);
    EXPECT_EQ(algorithm.ResolvedLevels().Length(), 2);
    // Processing no classes leaves no levels.
    BidiData empty;
    algorithm.Process(empty);
    EXPECT_EQ(algorithm.ResolvedLevels().Length(), 0);
}

TEST(BidiDictionary, RefusesDuplicatesEitherWay) {
    BidiDictionary<int, int> pairs;
    pairs.Add(1, 5);
    EXPECT_THROW(pairs.Add(1, 6), ArgumentException);
    EXPECT_THROW(pairs.Add(2, 5), ArgumentException);
    int value = 0;
    EXPECT_TRUE(pairs.TryGetValue(1, value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(pairs.TryGetKey(5, value));
    EXPECT_EQ(value, 1);
    pairs.ClearThenResetIfTooLarge();
    EXPECT_FALSE(pairs.TryGetValue(1, value));
}
