#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShapedRunFixtures.h"
#include "platform/base/Exceptions.h"
#include "style/ColorVariable.h"
#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/SimpleTextSource.h"
#include "text/TextCharacters.h"
#include "text/TextMemory.h"
#include "text/TextRange.h"
#include "text/Utf16.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using Ostrel::Text::Testing::Shared;

namespace {

std::shared_ptr<const InlineStyle> Inline(std::int32_t start, std::int32_t length, const TextStyle& style) {
    return std::make_shared<const InlineStyle>(start, length, style, nullptr);
}

std::shared_ptr<TextStyle> StyleOfSize(float size) {
    auto style = std::make_shared<TextStyle>();
    style->SetFontSize(size);
    return style;
}

} // namespace

TEST(FormattedTextSource, OneRunWithoutInlineStyles) {
    auto style = StyleOfSize(14);
    const FormattedTextSource source(Shared(u"Hello"), style);
    const auto run = source.GetTextRun(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->ToString(), "Hello");
    EXPECT_NE(run->Properties(), style); // its own copy
    EXPECT_TRUE(run->Properties()->Equals(*style));
    EXPECT_EQ(run->Properties()->Parent(), nullptr);
    EXPECT_EQ(source.GetTextRun(5), nullptr);
    EXPECT_EQ(source.GetTextRun(6), nullptr);
}

TEST(FormattedTextSource, RunsFollowInlineStyles) {
    auto base = StyleOfSize(12);
    auto bold = StyleOfSize(20);
    auto regular = StyleOfSize(13);
    const FormattedTextSource source(Shared(u"Hello"), base, {Inline(0, 3, *bold), Inline(3, 2, *regular)});
    const auto first = source.GetTextRun(0);
    EXPECT_EQ(first->ToString(), "Hel");
    EXPECT_EQ(first->Properties()->FontSize(), 20);
    const auto second = source.GetTextRun(3);
    EXPECT_EQ(second->ToString(), "lo");
    EXPECT_EQ(second->Properties()->FontSize(), 13);

    struct Case {
        std::vector<std::shared_ptr<const InlineStyle>> inlines;
        std::int32_t start;
        std::int32_t length;
        float size;
    };
    const Case cases[] = {
        {{Inline(0, 2, *bold)}, 0, 2, 20}, // styled, then
        {{Inline(0, 2, *bold)}, 2, 3, 12}, // the rest in the base style
        {{Inline(2, 2, *bold)}, 0, 2, 12}, // base style up to the inline style
        {{Inline(1, 1, *base)}, 0, 5, 12}, // an inline style equal to the base does not cut
        {{Inline(0, 1, *bold), Inline(3, 1, *bold)}, 1, 2, 12},
        // Characters between two inline styles have the base style, not the style before them.
        {{Inline(0, 1, *bold), Inline(3, 1, *bold)}, 0, 1, 20},
        {{Inline(0, 2, *bold), Inline(4, 1, *regular)}, 0, 2, 20},
        {{Inline(0, 1, *bold), Inline(10, 2, *regular)}, 0, 1, 20},
    };
    for (const Case& c : cases) {
        const FormattedTextSource cased(Shared(u"Hello"), base, c.inlines);
        const auto run = cased.CreateTextStyleRun(c.start, 5 - c.start);
        EXPECT_EQ(run.Length, c.length) << c.start;
        EXPECT_EQ(run.Style->FontSize(), c.size) << c.start;
    }
}

TEST(FormattedTextSource, Casing) {
    struct Case {
        CharacterCasing casing;
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {CharacterCasing::TitleCase, u"hello world", u"Hello World"},
        {CharacterCasing::TitleCase, u"x  y", u"X  Y"},
        {CharacterCasing::TitleCase, u"hELLO\tWORLD", u"Hello\tWorld"},
        {CharacterCasing::UpperCase, u"stra\u00DFe \u00E9", u"STRA\u00DFE \u00C9"}, // one unit per unit
        {CharacterCasing::LowerCase, u"ABC \u0130", u"abc i"},
        {CharacterCasing::UpperCase, std::u16string{0xD801, 0xDC28}, std::u16string{0xD801, 0xDC00}}, // Deseret
        {CharacterCasing::Normal, u"MiXed", u"MiXed"},
    };
    for (const Case& c : cases) {
        const auto text = Shared(c.text);
        const TextMemory converted =
            FormattedTextSource::GetText(text, 0, static_cast<std::int32_t>(c.text.size()), c.casing);
        EXPECT_EQ(std::u16string(converted.Span()), c.expected) << ToUtf8(c.text);
    }
    // A window keeps the indexes of the source text.
    const TextMemory window = FormattedTextSource::GetText(Shared(u"ab cd"), 3, 2, CharacterCasing::UpperCase);
    EXPECT_EQ(std::u16string(window.Span()), u"CD");
    EXPECT_EQ(window.Start(), 3);
    auto upper = StyleOfSize(12);
    upper->SetCasing(CharacterCasing::UpperCase);
    EXPECT_EQ(FormattedTextSource(Shared(u"abc"), upper).GetTextRun(1)->ToString(), "BC");
}

TEST(FormattedTextSource, FontSizesFromFilesAreClampedInTheRunCopy) {
    // A style read with a size of 0 does not fail the layout: the run's copy clamps it to 1.
    const FormattedTextSource source(Shared(u"abc"), StyleOfSize(0));
    const auto run = source.GetTextRun(0);
    EXPECT_EQ(run->Properties()->FontSize(), 1);
}

// A layout may be built on a worker thread while the render thread changes a colour variable: run copies take
// the colour of their style and never subscribe to the variable, so nothing stays subscribed after the layout.
TEST(FormattedTextSource, RunCopiesTakeTheColourWithoutSubscribing) {
    auto variable = ColorVariable::Create(Guid::NewGuid(), "Brand", gfx::SKColor(0xFF112233u));
    auto style = StyleOfSize(12);
    style->SetColorVariable(variable);
    auto source = std::make_unique<FormattedTextSource>(Shared(u"abc"), style);
    auto run = source->GetTextRun(0);
    const auto copy = run->Properties();
    EXPECT_EQ(copy->Color(), gfx::SKColor(0xFF112233u));
    EXPECT_EQ(copy->ColorVariable(), variable);
    EXPECT_EQ(variable->ValueChanged().HandlerCount(), 1u); // only the layer's own style
    variable->SetValue(gfx::SKColor(0xFF445566u));
    EXPECT_EQ(copy->Color(), gfx::SKColor(0xFF112233u));
    EXPECT_EQ(source->GetTextRun(0)->Properties()->Color(), gfx::SKColor(0xFF445566u)); // the next layout's
}

TEST(SimpleTextSource, OneRunAtTheStart) {
    auto style = StyleOfSize(12);
    const SimpleTextSource source(Shared(u"Label"), style);
    const auto run = source.GetTextRun(0);
    EXPECT_EQ(run->ToString(), "Label");
    EXPECT_EQ(run->Properties(), style);
    EXPECT_EQ(source.GetTextRun(1), nullptr);
}

TEST(TextCharacters, RefusesFontSizesOfZeroOrLess) {
    for (float size : {0.0f, -3.0f}) {
        try {
            TextCharacters run(TextMemory::FromString(u"a"), StyleOfSize(size));
            FAIL() << size;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "textRunProperties");
            EXPECT_NE(std::string(e.what()).find("Invalid FontSize"), std::string::npos);
        }
    }
    const SimpleTextSource label(Shared(u"x"), StyleOfSize(0));
    EXPECT_THROW(label.GetTextRun(0), ArgumentOutOfRangeException);
}

TEST(TextMemory, WindowsAndJoins) {
    const auto text = Shared(u"abcdef");
    const TextMemory left(text, 0, 2);
    const TextMemory right(text, 2, 3);
    TextMemory joined;
    ASSERT_TRUE(TextMemory::TryJoinContiguous(right, left, joined));
    EXPECT_EQ(joined.Start(), 0);
    EXPECT_EQ(std::u16string(joined.Span()), u"abcde");
    EXPECT_FALSE(TextMemory::TryJoinContiguous(left, TextMemory(text, 3, 1), joined));
    EXPECT_FALSE(TextMemory::TryJoinContiguous(left, TextMemory(Shared(u"abcdef"), 2, 1), joined)); // another string
    EXPECT_THROW(TextMemory(text, 4, 3), ArgumentOutOfRangeException);
    EXPECT_THROW(left.Slice(1, 2), ArgumentOutOfRangeException);
    EXPECT_EQ(std::u16string(right.Slice(1).Span()), u"de");
}

TEST(TextRange, IntersectsWhenTheyShareACharacter) {
    struct Case {
        TextRange a;
        TextRange b;
        bool intersects;
    };
    const Case cases[] = {
        {{0, 5}, {3, 3}, true},  {{0, 5}, {4, 3}, true},  // one shared character
        {{4, 1}, {0, 5}, true},                           // a one-character range
        {{2, 1}, {2, 1}, true},  {{0, 5}, {5, 3}, false}, // adjoining
        {{0, 0}, {0, 5}, false},                          // empty
        {{3, 0}, {0, 5}, false}, {{2147483600, 40}, {2147483630, 5}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects) << c.a.Start << "+" << c.a.Length << " " << c.b.Start;
        EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
    }
}

TEST(Utf16, RoundTripsAndReplacesInvalidInput) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // a é € 😀
    const std::u16string utf16 = ToUtf16(utf8);
    EXPECT_EQ(utf16, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(ToUtf8(utf16), utf8);
    EXPECT_EQ(ToUtf16("\xFF"
                      "a\xC3"),
              u"\uFFFDa\uFFFD");
    EXPECT_EQ(ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // an encoded surrogate
    EXPECT_EQ(ToUtf8(std::u16string{0xDE00, u'a', 0xD83D}),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}
