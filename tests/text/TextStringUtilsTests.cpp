#include <gtest/gtest.h>

#include <string>

#include "text/TextStringUtils.h"

using namespace Ostrel::Text;

TEST(TextStringUtils, LinesAndCharClasses) {
    const std::u16string text = u"ab\r\ncd\ne";
    EXPECT_EQ(TextStringUtils::LineBegin(text, 5), 4);
    EXPECT_EQ(TextStringUtils::LineBegin(text, 4), 4);
    EXPECT_EQ(TextStringUtils::LineBegin(text, 1), 0);
    EXPECT_EQ(TextStringUtils::LineEnd(text, 0, false), 2);
    EXPECT_EQ(TextStringUtils::LineEnd(text, 0, true), 4);
    EXPECT_EQ(TextStringUtils::LineEnd(text, 4, true), 7);
    EXPECT_EQ(TextStringUtils::LineEnd(text, 7, true), 8);
    EXPECT_EQ(TextStringUtils::LineEnd(u"a\r", 0, true), 2);
    EXPECT_EQ(TextStringUtils::GetCharClass(u' '), 1);
    EXPECT_EQ(TextStringUtils::GetCharClass(u'\u2028'), 1); // White_Space
    EXPECT_EQ(TextStringUtils::GetCharClass(u'x'), 2);
    EXPECT_EQ(TextStringUtils::GetCharClass(u'\u4E00'), 2);
    EXPECT_EQ(TextStringUtils::GetCharClass(u'7'), 2);
    EXPECT_EQ(TextStringUtils::GetCharClass(u'.'), 0);
    EXPECT_EQ(TextStringUtils::GetCharClass(char16_t(0xD83D)), 0);
}

TEST(TextStringUtils, PreviousWord) {
    const std::u16string line = u"foo   bar";
    EXPECT_EQ(TextStringUtils::PreviousWord(line, 9), 6);
    EXPECT_EQ(TextStringUtils::PreviousWord(line, 6), 0);
    EXPECT_EQ(TextStringUtils::PreviousWord(line, 100), 6);
    EXPECT_EQ(TextStringUtils::PreviousWord(u"", 3), 0);
    // At the start of a line after CR LF: the end of the previous line's content.
    EXPECT_EQ(TextStringUtils::PreviousWord(u"ab\r\ncd", 4), 2);
    EXPECT_EQ(TextStringUtils::PreviousWord(u"ab\ncd", 3), 2);
    EXPECT_EQ(TextStringUtils::PreviousWord(u"\ncd", 1), 0);
    EXPECT_EQ(TextStringUtils::PreviousWord(u"a.b", 3), 2);
}

TEST(TextStringUtils, NextWord) {
    const std::u16string text = u"ab\r\ncd";
    EXPECT_EQ(TextStringUtils::NextWord(text, 2), 4);
    EXPECT_EQ(TextStringUtils::NextWord(text, 3), 4);
    EXPECT_EQ(TextStringUtils::NextWord(text, 0), 2);
    EXPECT_EQ(TextStringUtils::NextWord(text, 6), 6);
    EXPECT_EQ(TextStringUtils::NextWord(u"foo   bar", 0), 3);
    EXPECT_EQ(TextStringUtils::NextWord(u"foo   bar", 3), 9);
    EXPECT_EQ(TextStringUtils::NextWord(u"foo   ", 3), 6);
    EXPECT_EQ(TextStringUtils::NextWord(u"ab\n", 2), 3); // the start of the empty last line
}

TEST(TextStringUtils, WordEdges) {
    EXPECT_TRUE(TextStringUtils::IsStartOfWord(u"\nA", 1));
    EXPECT_TRUE(TextStringUtils::IsStartOfWord(u"\n7", 1));
    EXPECT_FALSE(TextStringUtils::IsStartOfWord(u"\u2028A", 1));
    EXPECT_FALSE(TextStringUtils::IsStartOfWord(u" \u4E00", 1));
    EXPECT_TRUE(TextStringUtils::IsStartOfWord(u" a", 1));
    EXPECT_TRUE(TextStringUtils::IsStartOfWord(u"(", 0));
    EXPECT_FALSE(TextStringUtils::IsStartOfWord(u"ab", 1));
    EXPECT_FALSE(TextStringUtils::IsStartOfWord(u"ab", 2));
    EXPECT_TRUE(TextStringUtils::IsEndOfWord(u"ab", 2));
    EXPECT_TRUE(TextStringUtils::IsEndOfWord(u"a b", 1));
    EXPECT_FALSE(TextStringUtils::IsEndOfWord(u"ab", 1));
}
