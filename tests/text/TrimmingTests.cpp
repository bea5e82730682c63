#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "platform/base/Exceptions.h"
#include "text/TextFormatter.h"
#include "text/TextLine.h"
#include "text/TextTrimming.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

std::shared_ptr<TextLine> TrimLine(const std::string& text, const std::shared_ptr<TextStyle>& style,
                                   std::vector<std::shared_ptr<const InlineStyle>> spans = {}) {
    auto source = Source(text, style, std::move(spans));
    return TextFormatter::FormatLine(*source, 0, style, nullptr, INFINITY, 0);
}

// The runs' characters in visual order; none when the properties leave the line as it is.
std::optional<std::vector<std::string>> Collapsed(const std::shared_ptr<TextTrimming>& trimming,
                                                  const std::shared_ptr<TextLine>& line, float width,
                                                  FlowDirection direction = FlowDirection::LeftToRight) {
    const std::shared_ptr<TextCollapsingProperties> properties[] = {
        trimming->CreateCollapsingProperties(line->ParagraphProperties(), width, direction)};
    const auto collapsed = line->Collapse(properties);
    if (collapsed == line) return std::nullopt;
    EXPECT_TRUE(collapsed->HasCollapsed());
    std::vector<std::string> texts;
    for (const auto& run : collapsed->TextRuns()) texts.push_back(run->ToString());
    return texts;
}

using RunTexts = std::vector<std::string>;

} // namespace

// At 12 every character and the ellipsis are 6 wide.
TEST(TextTrimming, TrailingEllipsisCutsAtACharacterOrAWordEnd) {
    const auto line = TrimLine("Hello world", Style());
    EXPECT_EQ(Collapsed(TextTrimming::CharacterEllipsis(), line, 54), (RunTexts{"Hello wo", "…"}));
    EXPECT_EQ(Collapsed(TextTrimming::WordEllipsis(), line, 54), (RunTexts{"Hello", "…"}));
    // A line that fits still gets the ellipsis.
    EXPECT_EQ(Collapsed(TextTrimming::CharacterEllipsis(), line, 200), (RunTexts{"Hello world", "…"}));
    // One long word: no word end before the cut.
    EXPECT_EQ(Collapsed(TextTrimming::WordEllipsis(), TrimLine("Supercalifragilistic", Style()), 40), (RunTexts{"…"}));

    // Narrower than the ellipsis: a line without runs and with zero metrics.
    const std::shared_ptr<TextCollapsingProperties> tiny[] = {
        TextTrimming::CharacterEllipsis()->CreateCollapsingProperties(Style(), 3, FlowDirection::LeftToRight)};
    const auto empty = line->Collapse(tiny);
    EXPECT_TRUE(empty->TextRuns().empty());
    EXPECT_EQ(empty->Height(), 0);
    EXPECT_EQ(empty->Width(), 0);
}

TEST(TextTrimming, RunsThatFitStayWholeAndTheFirstThatDoesNotIsCut) {
    // Three runs of 40 at size 20 (10 a character), a width of 100 and an ellipsis of 10.
    auto style = Style(20);
    auto red = Style(20);
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    const auto line = TrimLine("aaaabbbbcccc", style, {Span(4, 4, *red)});
    ASSERT_EQ(line->TextRuns().size(), 3u);
    EXPECT_EQ(Collapsed(TextTrimming::CharacterEllipsis(), line, 100), (RunTexts{"aaaa", "bbbb", "c", "…"}));
}

TEST(TextTrimming, PrefixEllipsisKeepsTheStartAndTheLongestEndThatFits) {
    const std::string path = "/Users/someone/Documents/Projects/design.ostrel";
    const auto line = TrimLine(path, Style());
    // 120 wide: 8 characters of prefix (48), the ellipsis (6), then 66 for the end: 11 characters.
    EXPECT_EQ(Collapsed(TextTrimming::PrefixCharacterEllipsis(), line, 120),
              (RunTexts{"/Users/s", "…", path.substr(path.size() - 11)}));
    // Without a prefix the ellipsis leads.
    EXPECT_EQ(Collapsed(TextTrimming::LeadingCharacterEllipsis(), line, 60),
              (RunTexts{"…", path.substr(path.size() - 9)}));
    // Fewer than 8 characters fit: the ellipsis ends what fits.
    EXPECT_EQ(Collapsed(TextTrimming::PrefixCharacterEllipsis(), line, 30), (RunTexts{"/Use", "…"}));
    // A line that fits stays as it is.
    EXPECT_EQ(Collapsed(TextTrimming::PrefixCharacterEllipsis(), TrimLine("short", Style()), 120), std::nullopt);

    EXPECT_THROW(
        TextLeadingPrefixTrimming(u"…", -1).CreateCollapsingProperties(Style(), 10, FlowDirection::LeftToRight),
        ArgumentOutOfRangeException);
    EXPECT_THROW(TextTrimming::None()->CreateCollapsingProperties(Style(), 10, FlowDirection::LeftToRight),
                 NotSupportedException);
    EXPECT_EQ(TextTrimming::LeadingCharacterEllipsis()->ToString(), "PrefixCharacterEllipsis");
    EXPECT_EQ(TextTrimming::WordEllipsis()->ToString(), "WordEllipsis");
}

// A right-to-left line keeps the start of its text, on the right, and the ellipsis ends it on the left.
TEST(TextTrimming, RightToLeftLinesKeepTheirStart) {
    auto style = Style();
    style->SetFlags(style->Flags() | TextStyleFlags::RTL);
    const auto line = TrimLine("אבגד הוזח abc", style);
    const auto collapsed = Collapsed(TextTrimming::CharacterEllipsis(), line, 42, FlowDirection::RightToLeft);
    ASSERT_TRUE(collapsed);
    EXPECT_EQ(*collapsed, (RunTexts{"…", "אבגד ה"}));
}
