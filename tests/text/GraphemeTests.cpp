#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IcuOracle.h"
#include "text/GraphemeEnumerator.h"

using namespace Ostrel::Text;
using Ostrel::Text::Testing::Describe;
using Ostrel::Text::Testing::Utf16;

namespace {

// The offsets at which the clusters end.
std::vector<std::int32_t> ClusterEnds(const std::u16string& text) {
    std::vector<std::int32_t> ends;
    GraphemeEnumerator enumerator(text);
    Grapheme grapheme;
    std::int32_t expectedOffset = 0;
    while (enumerator.MoveNext(grapheme)) {
        EXPECT_EQ(grapheme.Offset, expectedOffset) << Describe(text);
        expectedOffset = grapheme.Offset + grapheme.Length;
        ends.push_back(expectedOffset);
    }
    EXPECT_EQ(grapheme, Grapheme{});
    return ends;
}

} // namespace

TEST(Graphemes, Clusters) {
    struct Case {
        const char* what;
        std::u32string text;
        std::vector<std::int32_t> ends; // in UTF-16 units
    };
    const Case cases[] = {
        {"CR LF is one cluster", U"\r\n", {2}},
        {"LF CR is two", U"\n\r", {1, 2}},
        {"three regional indicators", U"\U0001F1E9\U0001F1EA\U0001F1EB", {4, 6}},
        {"pictograph ZWJ pictograph, marks between", U"\U0001F469\U0001F3FD\u200D\U0001F52C", {7}},
        {"family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", {8}},
        {"a ZWJ before a letter stays in the first cluster", U"\U0001F469\u200Da", {3, 4}},
        {"skin tone", U"\U0001F44D\U0001F3FF", {4}},
        {"flag", U"\U0001F1FA\U0001F1F8", {4}},
        {"Prepend before CR ends its own cluster", U"\u0600\r", {1, 2}},
        {"Prepend run at the end", U"a\u0600\u0600", {1, 3}},
        {"Prepend joins a letter", U"\u0600a", {2}},
        {"Hangul L V T", U"\u1100\u1161\u11A8", {3}},
        {"Hangul L LVT T", U"\u1100\uAC01\u11A8", {3}},
        {"combining marks", U"e\u0301\u0302x", {3, 4}},
        {"spacing mark", U"\u0915\u093F", {2}},
        {"lone surrogate", std::u32string{0xD800, 'a'}, {1, 2}},
        {"empty", U"", {}},
    };
    for (const Case& c : cases) {
        const std::u16string text = Utf16(c.text);
        EXPECT_EQ(ClusterEnds(text), c.ends) << c.what;
    }
}

TEST(Graphemes, FirstCodepointOfAClusterIsItsPrepend) {
    const std::u16string text = Utf16(U"\u0600a\U0001F600");
    GraphemeEnumerator enumerator(text);
    Grapheme grapheme;
    ASSERT_TRUE(enumerator.MoveNext(grapheme));
    EXPECT_EQ(grapheme.FirstCodepoint.Value, 0x600u);
    ASSERT_TRUE(enumerator.MoveNext(grapheme));
    EXPECT_EQ(grapheme.FirstCodepoint.Value, 0x1F600u);
    EXPECT_EQ(grapheme.Offset, 2);
    EXPECT_EQ(grapheme.Length, 2);
}

// The conformance file of the Unicode database and the reference library agree with the clusters, except for
// lone surrogates, which this reader takes as U+FFFD.
TEST(Graphemes, ConformanceCases) {
    std::ifstream file("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
    ASSERT_TRUE(file) << "GraphemeBreakTest.txt of the unicode-data package";
    std::string line;
    int checked = 0;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string token;
        std::u32string codePoints;
        std::vector<std::int32_t> ends;
        std::int32_t units = 0;
        bool surrogate = false;
        while (in >> token) {
            if (token == "\u00F7") {
                if (units > 0) ends.push_back(units);
            } else if (token != "\u00D7") {
                const char32_t c = static_cast<char32_t>(std::stoul(token, nullptr, 16));
                surrogate |= c >= 0xD800 && c <= 0xDFFF;
                codePoints += c;
                units += c >= 0x10000 ? 2 : 1;
            }
        }
        if (surrogate) continue;
        const std::u16string text = Utf16(codePoints);
        EXPECT_EQ(ClusterEnds(text), ends) << Describe(text);
        EXPECT_EQ(ClusterEnds(text), Ostrel::Text::Testing::IcuGraphemeBoundaries(text)) << Describe(text);
        ++checked;
    }
    EXPECT_GT(checked, 500);
}
