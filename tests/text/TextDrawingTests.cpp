#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPixmap.h"
#include "gfx/SKSurface.h"
#include "platform/base/Exceptions.h"
#include "support/RectExpect.h"
#include "text/TextDrawing.h"
#include "text/TextLine.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

constexpr gfx::SKColor White{0xFFFFFFFFu};
constexpr gfx::SKColor Black{0xFF000000u};

// The drawing replayed on a white surface.
gfx::SKSurface::Ptr Render(const TextDrawing& drawing, int width, int height) {
    auto surface = gfx::SKSurface::Create(width, height);
    surface->Canvas()->Clear(White);
    surface->Canvas()->DrawPicture(drawing.Picture()->Picture());
    return surface;
}

// Every pixel whose centre lies in one of the rectangles has the ink colour, every other is white. The test
// face's glyphs are rectangles on whole pixels at size 20 and 40, so edges have no partial coverage.
void ExpectPixels(gfx::SKSurface& surface, const std::vector<gfx::SKRect>& ink, gfx::SKColor color = Black) {
    const gfx::SKPixmap pixels = surface.PeekPixels();
    int wrong = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            bool inside = false;
            for (const gfx::SKRect& r : ink) inside = inside || r.Contains(x + 0.5f, y + 0.5f);
            const gfx::SKColor expected = inside ? color : White;
            if (pixels.GetPixelColor(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (inside ? "ink" : "white");
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::shared_ptr<TextStyle> Boxed(float lineHeight) {
    auto style = Style();
    style->SetIsAutoLineHeight(false);
    style->SetLineHeight(lineHeight);
    return style;
}

} // namespace

// At 20 a glyph is 10 wide, its ink from 1 to 9; capitals reach 14 above the baseline, lower case 10; the baseline
// lies 16 below the top of the line.
TEST(TextDrawing, DrawsGlyphsAtTheirPixels) {
    auto style = Style(20);
    style->SetColor(gfx::SKColor(0xFFFF0000u));
    const auto layout = Layout("Hx\nb", style, 100);
    const TextDrawing drawing(*layout, std::nullopt, TextVerticalAlignment::Top, 100);
    ExpectPixels(*Render(drawing, 40, 50), {{1, 2, 9, 16}, {11, 6, 19, 16}, {1, 22 + 6, 9, 22 + 16}},
                 gfx::SKColor(0xFFFF0000u));
    // One baseline segment per line, the first at the first baseline.
    const auto& baselines = drawing.Baselines().Points();
    ASSERT_EQ(baselines.size(), 4u);
    EXPECT_EQ(baselines[0], gfx::SKPoint(0, 16));
    EXPECT_EQ(baselines[1], gfx::SKPoint(20, 16));
    EXPECT_EQ(baselines[2].y, 38);
}

TEST(TextDrawing, UnderlinesLeaveGapsAroundDescenders) {
    // At 40: glyphs 20 wide, ink inset by 2, lower case 20 high, g and y 8 below the baseline (32); the underline
    // 2 thick, 4 below the baseline, its gaps widened by 2 on each side of the ink.
    auto style = Style(40);
    style->SetFlags(style->Flags() | TextStyleFlags::Underline);
    const auto layout = Layout("agyb", style, 200);
    const TextDrawing drawing(*layout, std::nullopt, TextVerticalAlignment::Top, 100);
    ExpectPixels(*Render(drawing, 90, 50), {{2, 12, 18, 32},
                                            {22, 12, 38, 40},
                                            {42, 12, 58, 40},
                                            {62, 12, 78, 32},
                                            {0, 35, 20, 37},    // under a
                                            {60, 35, 80, 37}}); // under b
}

TEST(TextDrawing, StrikethroughCrossesTheGlyphs) {
    auto style = Style(40);
    style->SetFlags(style->Flags() | TextStyleFlags::Strikethrough);
    const TextDrawing drawing(*Layout("ab", style, 200), std::nullopt, TextVerticalAlignment::Top, 100);
    // Half of line height (44) plus thickness (2): a line from y 22 to 24 over both glyphs.
    ExpectPixels(*Render(drawing, 50, 50), {{2, 12, 18, 32}, {22, 12, 38, 32}, {0, 22, 40, 24}});
}

TEST(TextDrawing, PlacesTheTextInItsBox) {
    const auto twoLines = Layout("a\nb", Boxed(20), 100); // 40 high
    struct Case {
        TextVerticalAlignment alignment;
        float boxHeight;
        float offset;
        float boundsBottom;
    };
    const Case cases[] = {{TextVerticalAlignment::Middle, 100, 30, 70},
                          {TextVerticalAlignment::Bottom, 100, 60, 100},
                          {TextVerticalAlignment::Top, 100, 0, 40},
                          {TextVerticalAlignment::None, 100, 0, 40},
                          {TextVerticalAlignment::Middle, 30, -5, 40}};
    for (const Case& c : cases) {
        const TextDrawing drawing(*twoLines, std::nullopt, c.alignment, c.boxHeight);
        EXPECT_FLOAT_EQ(drawing.VerticalOffset(), c.offset);
        EXPECT_FLOAT_EQ(drawing.Bounds().bottom, c.boundsBottom);
        EXPECT_EQ(drawing.LineCount(), 2);
    }
    EXPECT_THROW(TextDrawing(*twoLines, std::nullopt, static_cast<TextVerticalAlignment>(7), 100),
                 ArgumentOutOfRangeException);

    const TextDrawing empty(*Layout("", Style(), INFINITY), std::nullopt, TextVerticalAlignment::Top, 10);
    Ostrel::Testing::ExpectRect(empty.Bounds(), 0, 0, 1, 13.2f);

    // A clip lower than the text: the bounds are the clip, and lines below it are not recorded.
    auto style = Style(20);
    style->SetIsAutoLineHeight(false);
    style->SetLineHeight(30);
    const auto threeLines = Layout("H\nH\nH", style, 100);
    const TextDrawing clipped(*threeLines, gfx::SKRect{0, 0, 20, 45}, TextVerticalAlignment::Top, 100);
    EXPECT_TRUE(clipped.IsClipped());
    EXPECT_EQ(clipped.Bounds(), gfx::SKRect(0, 0, 20, 45));
    // Lines start at 0 and 30; each H is centred in its box of 30 (4 above the natural 22).
    ExpectPixels(*Render(clipped, 20, 100), {{1, 4 + 2, 9, 4 + 16}, {1, 34 + 2, 9, 34 + 16}});
    // A clip taller than the text keeps the text's height.
    const TextDrawing tallClip(*twoLines, gfx::SKRect{5, 5, 50, 500}, TextVerticalAlignment::Top, 100);
    EXPECT_FALSE(tallClip.IsClipped());
    EXPECT_EQ(tallClip.Bounds(), gfx::SKRect(5, 5, 50, 45));
}

TEST(TextDrawing, CopiesShareThePictureUntilTheLastGoes) {
    auto drawing =
        std::make_unique<TextDrawing>(*Layout("ab", Style(), 100), std::nullopt, TextVerticalAlignment::Top, 20);
    auto copy = std::make_unique<TextDrawing>(*drawing);
    const auto counter = drawing->Picture();
    EXPECT_EQ(counter->ShareCount(), 2);
    EXPECT_EQ(copy->Baselines().Points(), drawing->Baselines().Points());
    drawing.reset();
    EXPECT_TRUE(counter->Picture());
    copy->Dispose();
    EXPECT_FALSE(counter->Picture());
    copy.reset(); // disposing twice releases nothing more
    EXPECT_EQ(counter->ShareCount(), 0);
}
