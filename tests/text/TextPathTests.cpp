#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "support/RectExpect.h"
#include "text/ShapedTextRun.h"
#include "text/TextLine.h"
#include "text/TextPathBuilder.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;
using Ostrel::Testing::ExpectRect;

namespace {

// The glyph runs' ink bounds, each placed where the layout puts its run.
gfx::SKRect PlacedInkBounds(const TextLayout& layout) {
    gfx::SKRect all;
    float y = 0;
    for (const auto& line : layout.TextLines()) {
        float x = line->Start();
        for (const auto& textRun : line->TextRuns()) {
            auto& run = static_cast<ShapedTextRun&>(*textRun);
            gfx::SKRect ink = run.GlyphRun().InkBounds();
            const float top = y + line->GetBaselineOffset(run);
            if (!ink.IsEmpty())
                all = gfx::SKRect::Union(all, {ink.left + x, ink.top + top, ink.right + x, ink.bottom + top});
            x += run.GlyphRun().Size().width;
        }
        y += line->LineHeight();
    }
    return all;
}

gfx::SKPath StraightGuide(float length) {
    gfx::SKPath guide;
    guide.MoveTo(0, 0);
    guide.LineTo(length, 0);
    return guide;
}

int CountVerbs(const gfx::SKPath& path, gfx::SKPathVerb verb) {
    return static_cast<int>(std::count(path.Verbs().begin(), path.Verbs().end(), verb));
}

} // namespace

// At 20: H from 1 to 9 and 14 above the baseline (16), x 10 high, g 4 below; lines 22 apart.
TEST(TextPathBuilder, OutlinesMatchTheGlyphInkBounds) {
    const auto layout = Layout("Hx\ngy", Style(20), 100);
    const gfx::SKPath path = TextPathBuilder::BuildSinglePathFromText(*layout);
    ExpectRect(path.Bounds(), 1, 2, 19, 22 + 20);
    EXPECT_EQ(path.Bounds(), PlacedInkBounds(*layout));
    // Lines start where asked.
    ExpectRect(TextPathBuilder::BuildSinglePathFromText(*layout, 100).Bounds(), 1, 102, 19, 122 + 20);
}

TEST(TextPathBuilder, MergesWhereOutlinesMeetAndSplitsByColour) {
    // A and V kern by -100: their rectangles touch; the strikethrough crosses both: one contour once merged.
    auto struck = Style(20);
    struck->SetFlags(struck->Flags() | TextStyleFlags::Strikethrough);
    const auto layout = Layout("AV", struck, 100);
    EXPECT_EQ(TextPathBuilder::BuildSinglePathFromText(*layout).ContourCount(), 1);
    const auto pieces = TextPathBuilder::BuildPathsFromText(*layout);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].first.ContourCount(), 3); // not merged

    // Underlines become outlines too (one rectangle under a descender-free word).
    auto underlined = Style(20);
    underlined->SetFlags(underlined->Flags() | TextStyleFlags::Underline);
    const gfx::SKPath under = TextPathBuilder::BuildSinglePathFromText(*Layout("ab", underlined, 100));
    ExpectRect(under.Bounds(), 0, 6, 20, 18.5f);

    auto black = Style(20);
    auto red = Style(20);
    red->SetColor(gfx::SKColor(0xFFFF0000u));
    auto source = Source("ab cd ef", black, {Span(3, 2, *red)});
    const TextLayout colours(source, black, false, 0, 0, 200, INFINITY);
    const auto byColour = TextPathBuilder::BuildPathsFromText(colours);
    ASSERT_EQ(byColour.size(), 3u);
    EXPECT_EQ(byColour[0].second->Color(), gfx::SKColor(0xFF000000u));
    EXPECT_EQ(byColour[1].second->Color(), gfx::SKColor(0xFFFF0000u));
    EXPECT_EQ(byColour[2].second->Color(), gfx::SKColor(0xFF000000u));
    ExpectRect(byColour[1].first.Bounds(), 31, 6, 49, 16);
}

TEST(TextPathBuilder, LinesCollapsedWithAnEllipsisAreLeftOutOfColourPaths) {
    // Two lines of three; the second ends in the ellipsis.
    const auto layout = Layout("Hxx Hxx Hxx", Style(20), 40, true, 2);
    ASSERT_TRUE(layout->TextLines()[1]->HasCollapsed());
    const auto pieces = TextPathBuilder::BuildPathsFromText(*layout);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_LE(pieces[0].first.Bounds().bottom, 22);
    EXPECT_GT(TextPathBuilder::BuildSinglePathFromText(*layout).Bounds().bottom, 22);
}

TEST(TextOnPathBuilder, UprightGlyphsFollowTheGuide) {
    const auto layout = Layout("Hx", Style(20), 100); // 20 wide
    // On a straight guide from the start offset 10: baselines on the guide.
    ExpectRect(TextOnPathBuilder::CreateTextOnPath(StraightGuide(200), *layout, 0, 10, 0).Bounds(), 11, -14, 29, 0);
    // Centred: (200 - 20) / 2 = 90 before the text.
    ExpectRect(TextOnPathBuilder::CreateTextOnPath(StraightGuide(200), *layout, 1, 0, 0).Bounds(), 91, -14, 109, 0);
    // Moved off the guide along its normal.
    ExpectRect(TextOnPathBuilder::CreateTextOnPath(StraightGuide(200), *layout, 0, 0, 5).Bounds(), 1, -9, 19, 5);
    // A glyph whose centre (15) lies past the end of a guide 14 long is dropped; bent text keeps a glyph that
    // starts on the guide.
    const gfx::SKPath shortGuide = StraightGuide(14);
    ExpectRect(TextOnPathBuilder::CreateTextOnPath(shortGuide, *layout, 0, 0, 0).Bounds(), 1, -14, 9, 0);
    EXPECT_EQ(TextOnPathBuilder::CreateTextOnPath(shortGuide, *layout, 0, 0, 0).ContourCount(), 1);
    EXPECT_EQ(TextOnPathBuilder::CreateWarpedTextOnPath(shortGuide, *layout, 0, 0, 0).ContourCount(), 2);
    // A guide without length places nothing.
    gfx::SKPath point;
    point.MoveTo(5, 5);
    EXPECT_TRUE(TextOnPathBuilder::CreateTextOnPath(point, *layout, 0, 0, 0).IsEmpty());

    // Upright on a vertical guide: turned a quarter, the baseline on the guide.
    gfx::SKPath down;
    down.MoveTo(0, 0);
    down.LineTo(0, 100);
    ExpectRect(TextOnPathBuilder::CreateTextOnPath(down, *Layout("H", Style(20), 100), 0, 0, 0).Bounds(), 0, 1, 14, 9);
}

TEST(TextOnPathBuilder, WarpedGlyphsBendWithTheGuide) {
    gfx::SKPath circle;
    circle.AddCircle(100, 100, 80);
    const auto layout = Layout("HH", Style(20), 100);
    const gfx::SKPath upright = TextOnPathBuilder::CreateTextOnPath(circle, *layout, 0, 0, 0);
    const gfx::SKPath warped = TextOnPathBuilder::CreateWarpedTextOnPath(circle, *layout, 0, 0, 0);
    // Straight stems stay lines when turned, and become curves when bent.
    EXPECT_GT(CountVerbs(upright, gfx::SKPathVerb::Line), 0);
    EXPECT_EQ(CountVerbs(warped, gfx::SKPathVerb::Line), 0);
    EXPECT_GT(CountVerbs(warped, gfx::SKPathVerb::Quad), 0);
    EXPECT_EQ(warped.ContourCount(), 2);
    // Every point lies near the circle: within the glyph height of its radius.
    for (const gfx::SKPoint& p : warped.Points()) {
        const float r = std::hypot(p.x - 100, p.y - 100);
        EXPECT_GE(r, 80 - 0.5f);
        EXPECT_LE(r, 80 + 14.5f);
    }
}
