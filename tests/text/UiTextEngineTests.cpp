#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPixmap.h"
#include "gfx/SKSurface.h"
#include "style/TextStyle.h"
#include "text/TextDrawing.h"
#include "text/TextLine.h"
#include "text/UiTextEngine.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

constexpr gfx::SKColor UiWhite{0xFFFFFFFFu};
constexpr gfx::SKColor UiBlack{0xFF000000u};

struct UiEngineScope {
    UiEngineScope() {
        Catalogue();
        UiTextEngine::Register();
    }
    ~UiEngineScope() { UI::TextEngine::SetCurrent(nullptr); }
};

UI::TextFormat DejaVu(std::string text, double size, double maxWidth = INFINITY) {
    UI::TextFormat format;
    format.Text = std::move(text);
    format.Typeface.Family = UI::FontFamily("Missing Family, DejaVu Sans");
    format.FontSize = size;
    format.MaxWidth = maxWidth;
    if (std::isfinite(maxWidth)) format.Wrapping = UI::TextWrapping::Wrap;
    return format;
}

std::unique_ptr<TextLayout> EngineLayout(const std::string& text, float size, float maxWidth = INFINITY) {
    auto style = Style(size, CatalogueFace("DejaVu Sans"));
    style->SetColor(UiBlack);
    if (!std::isfinite(maxWidth)) style->SetFlags(style->Flags() & ~TextStyleFlags::Wrap);
    return Layout(text, style, maxWidth);
}

gfx::SKSurface::Ptr UiBlank(int width, int height) {
    auto surface = gfx::SKSurface::Create(width, height);
    surface->Canvas()->Clear(UiWhite);
    return surface;
}

int DifferentPixels(gfx::SKSurface& a, gfx::SKSurface& b, int width, int height, int* inked = nullptr) {
    const gfx::SKPixmap pa = a.PeekPixels();
    const gfx::SKPixmap pb = b.PeekPixels();
    int different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pa.GetPixelColor(x, y) != pb.GetPixelColor(x, y)) ++different;
            if (inked && pa.GetPixelColor(x, y) != UiWhite) ++*inked;
        }
    }
    return different;
}

} // namespace

// The toolkit's layouts measure, break and draw exactly as the engine's own layout of the same text.
TEST(UiTextEngine, MeasuresAndDrawsAsTheEngine) {
    UiEngineScope scope;
    struct Case {
        std::string text;
        double size;
        double maxWidth;
    } cases[] = {
        {"Layers and pages", 16, INFINITY},
        {"Wrapped text over several short lines", 14, 80},
        {"", 12, INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto ui = UI::TextEngine::CreateLayout(DejaVu(c.text, c.size, c.maxWidth));
        auto engine = EngineLayout(c.text, float(c.size), float(c.maxWidth));
        EXPECT_NEAR(ui->Size().Height, engine->Metrics().Height, 1e-3);
        EXPECT_NEAR(ui->Size().Width, engine->Metrics().WidthIncludingTrailingWhitespace, 1e-3);
        EXPECT_NEAR(ui->Baseline(), engine->Metrics().Baseline, 1e-3);
        EXPECT_EQ(ui->LineCount(), int(engine->TextLines().size()));

        const int w = 200, h = 100;
        auto drawn = UiBlank(w, h);
        gfx::SKPaint paint;
        paint.SetColor(UiBlack);
        ui->Draw(*drawn->Canvas(), UI::Point(0, 0), paint);
        auto expected = UiBlank(w, h);
        TextDrawing drawing(*engine, std::nullopt, TextVerticalAlignment::Top, engine->Metrics().Height);
        expected->Canvas()->DrawPicture(drawing.Picture()->Picture());
        int inked = 0;
        EXPECT_EQ(DifferentPixels(*drawn, *expected, w, h, &inked), 0);
        if (!c.text.empty()) {
            EXPECT_GT(inked, 20);
        }
        drawing.Dispose();
    }
}

TEST(UiTextEngine, HitTestsFollowTheEngineLines) {
    UiEngineScope scope;
    auto ui = UI::TextEngine::CreateLayout(DejaVu("abc def ghi", 14, 40));
    auto engine = EngineLayout("abc def ghi", 14, 40);
    ASSERT_GE(engine->TextLines().size(), 2u);
    const TextLine& second = *engine->TextLines()[1];
    const int index = second.FirstTextSourceIndex() + 1;

    UI::Rect caret = ui->HitTestTextPosition(index);
    EXPECT_NEAR(caret.X, second.GetDistanceFromCharacterHit(CharacterHit(index)), 1e-3);
    EXPECT_NEAR(caret.Y, engine->TextLines()[0]->LineHeight(), 1e-3);

    auto hit = ui->HitTestPoint(UI::Point(caret.X + 1, caret.Y + 2));
    EXPECT_EQ(hit.CharacterIndex, index);
    EXPECT_FALSE(hit.IsTrailing);
    EXPECT_TRUE(hit.IsInside);

    auto range = ui->HitTestTextRange(0, 11);
    EXPECT_EQ(range.size(), engine->TextLines().size());
    EXPECT_NEAR(range[1].Y, caret.Y, 1e-3);
}

// A family the catalogue lacks falls back to the engine's default face instead of failing.
TEST(UiTextEngine, UnknownFamilyStillLaysOut) {
    UiEngineScope scope;
    UI::TextFormat format;
    format.Text = "abc";
    format.Typeface.Family = UI::FontFamily("No Such Family");
    auto layout = UI::TextEngine::CreateLayout(format);
    EXPECT_GT(layout->Size().Width, 0);
    EXPECT_EQ(layout->LineCount(), 1);
}
