#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "geometry/ColorFilterGenerator.h"
#include "geometry/ColorMatrix.h"
#include "geometry/SKColorExtensions.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImageInfo.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"
#include "platform/base/Exceptions.h"
#include "support/CommaDecimal.h"

using gfx::SKColor;
using Ostrel::Maths::ColorFilterGenerator;
using Ostrel::Maths::ColorMatrix;
using Ostrel::Maths::RgbBytes;
using Ostrel::Maths::SKColorExtensions;

namespace {

// ARGB bytes, as the colour texts list them.
SKColor Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) { return SKColor(r, g, b, a); }

void ExpectRow(const ColorMatrix& m, int row, std::array<float, 5> expected, float tolerance = 1e-5f) {
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(m.At(row, j), expected[j], tolerance) << "row " << row << " column " << j;
}

} // namespace

TEST(SKColorExtensionsTest, HexTexts) {
    SKColor red = Argb(255, 255, 0, 0);
    SKColor halfRed = Argb(128, 255, 0, 0);
    EXPECT_EQ(SKColorExtensions::ToHexString(red, true, true, false), "#FF0000");
    EXPECT_EQ(SKColorExtensions::ToHexString(halfRed, true, true, false), "#FF000080");
    EXPECT_EQ(SKColorExtensions::ToHexString(halfRed, true, true, true), "#80FF0000");
    EXPECT_EQ(SKColorExtensions::ToHexString(halfRed, false, false, true), "FF0000");
    EXPECT_EQ(SKColorExtensions::ToHexString(Argb(255, 10, 171, 205), false, false, false), "0AABCD");
    EXPECT_EQ(SKColorExtensions::ToHexVal(halfRed), "80FF0000");
    EXPECT_EQ(SKColorExtensions::ToHexVal(red), "FF0000");

    struct Case {
        const char* Text;
        bool Keep;
        const char* Result;
    };
    const Case formats[] = {{"#80FF0000", false, "FF0000"}, {"#80FF0000", true, "80FF0000"},
                            {"##abc", false, "abc"},        {"", false, ""},
                            {"FF0000", false, "FF0000"},    {"#", false, ""}};
    for (const Case& c : formats) EXPECT_EQ(SKColorExtensions::FormatColorString(c.Text, c.Keep), c.Result) << c.Text;
}

TEST(SKColorExtensionsTest, FromHexString) {
    struct Case {
        const char* Text;
        bool Ok;
        SKColor Color;
    };
    const Case cases[] = {
        {"#abc", true, Argb(255, 170, 187, 204)},
        {"7", true, Argb(255, 119, 119, 119)},
        {"0F", true, Argb(255, 15, 15, 15)},
        {"12345678", true, Argb(0x78, 0x12, 0x34, 0x56)},
        {"#1234", true, Argb(0x44, 0x11, 0x22, 0x33)},
        {"  #ff8000 ", true, Argb(255, 255, 128, 0)},
        {"#12345", false, SKColor()},
        {"", false, SKColor()},
        {"   ", false, SKColor()},
        {"GG0000", false, SKColor()},
        {"##abc", false, SKColor()}, // only one "#" is dropped
        {"#123456789", false, SKColor()},
    };
    for (const Case& c : cases) {
        SKColor color(0xDEADBEEF);
        EXPECT_EQ(SKColorExtensions::FromHexString(c.Text, color), c.Ok) << c.Text;
        EXPECT_EQ(color, c.Color) << c.Text;
    }
}

TEST(SKColorExtensionsTest, CssAndChannelTexts) {
    EXPECT_EQ(SKColorExtensions::ToCssString(Argb(255, 16, 32, 48)), "#102030");
    EXPECT_EQ(SKColorExtensions::ToCssString(Argb(64, 16, 32, 48)), "rgba(16,32,48,0.25)");
    EXPECT_EQ(SKColorExtensions::ToCssString(Argb(128, 255, 0, 171)), "rgba(255,0,171,0.5)");
    EXPECT_EQ(SKColorExtensions::ToCssString(Argb(0, 1, 2, 3)), "rgba(1,2,3,0)");
    EXPECT_EQ(SKColorExtensions::ToRgbaString(Argb(255, 16, 32, 48)), "16, 32, 48, 1");
    EXPECT_EQ(SKColorExtensions::ToRgbaString(Argb(64, 16, 32, 48)), "16, 32, 48, 0.25");
}

TEST(SKColorExtensionsTest, HslAndHsvTexts) {
    // (51, 102, 153): hue 210, saturation 50 %, lightness 40 %; value 60 %, saturation 66.7 %.
    SKColor c = Argb(255, 51, 102, 153);
    EXPECT_EQ(SKColorExtensions::ToHslString(c), "210, 50%, 40%");
    EXPECT_EQ(SKColorExtensions::ToHsvString(c), "210, 66.7%, 60%");
    EXPECT_EQ(SKColorExtensions::ToHslString(Argb(255, 128, 128, 128)), "0, 0%, 50.2%");
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Ostrel::Testing::CommaDecimal));
    std::string text = SKColorExtensions::ToHsvString(c);
    std::locale::global(previous);
    EXPECT_EQ(text, "210, 66,7%, 60%");
}

TEST(SKColorExtensionsTest, RgbToHsvAndBack) {
    struct Case {
        uint8_t R, G, B;
        double H, S, V;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 1, 1},
        {0, 0, 255, 240, 1, 1},
        {0, 255, 0, 120, 1, 1},
        {128, 128, 128, 0, 0, 128 / 255.0},
        {255, 0, 128, 360 - 128 / 255.0 * 60, 1, 1}, // negative hue wraps
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto hsv = SKColorExtensions::ConvertRgbToHsv(c.R, c.G, c.B);
        EXPECT_NEAR(hsv.Hue, c.H, 1e-9) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        EXPECT_NEAR(hsv.Saturation, c.S, 1e-12);
        EXPECT_NEAR(hsv.Value, c.V, 1e-12);
        EXPECT_EQ(SKColorExtensions::ConvertHsvToRgb(hsv.Hue, hsv.Saturation, hsv.Value), (RgbBytes{c.R, c.G, c.B}));
    }
    struct Back {
        double H, S, V;
        RgbBytes Rgb;
    };
    const Back backs[] = {
        {120, 1, 1, {0, 255, 0}},      {360, 1, 1, {255, 0, 0}},   // sector 6 mod 6 = 0
        {0, 1.5, 1, {255, 0, 0}},                                  // saturation treated as 1
        {300, 1, 1, {255, 0, 255}},    {-60, 1, 1, {255, 0, 255}}, // negative sector falls to the last case
        {30, 0.5, 2, {255, 191, 128}},
    };
    for (const Back& b : backs) EXPECT_EQ(SKColorExtensions::ConvertHsvToRgb(b.H, b.S, b.V), b.Rgb) << b.H;
}

TEST(SKColorExtensionsTest, RgbToHslAndBack) {
    auto red = SKColorExtensions::ConvertRgbToHsl(255, 0, 0);
    EXPECT_EQ(red.Hue, 0);
    EXPECT_EQ(red.Saturation, 1);
    EXPECT_EQ(red.Lightness, 0.5);
    auto blue = SKColorExtensions::ConvertRgbToHsl(0, 0, 255);
    EXPECT_NEAR(blue.Hue, 240, 1e-4); // through the single-precision two thirds
    EXPECT_NE(blue.Hue, 240);

    struct Case {
        double H, S, L;
        RgbBytes Rgb;
    };
    const Case cases[] = {
        {0, 1, 0.5, {255, 0, 0}},      {0, 0, 0.5, {128, 128, 128}}, // 127.5 rounds to the even 128
        {120, 1, 0.5, {0, 255, 0}},    {210, 0.5, 0.4, {51, 102, 153}},
        {0, 0, 0, {0, 0, 0}},          {400, 1, 0.5, {128, 128, 128}}, // sextant 6: grey at the lightness
        {0, 1.5, 0.5, {255, 0, 0}},                                    // out-of-range saturation is clamped
        {0, 1, 1.2, {255, 255, 255}},                                  // and so is lightness
        {0, -1, 0.5, {128, 128, 128}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SKColorExtensions::ConvertHslToRgb(c.H, c.S, c.L), c.Rgb) << c.H << " " << c.S << " " << c.L;
    EXPECT_THROW(SKColorExtensions::ConvertHslToRgb(-30, 1, 0.5), Ostrel::ArgumentOutOfRangeException);

    // Every RGB byte triple on a coarse grid survives the round trip.
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 85) {
                auto hsl = SKColorExtensions::ConvertRgbToHsl(r, g, b);
                EXPECT_EQ(SKColorExtensions::ConvertHslToRgb(hsl.Hue, hsl.Saturation, hsl.Lightness),
                          (RgbBytes{uint8_t(r), uint8_t(g), uint8_t(b)}));
            }
}

TEST(ColorMatrixTest, ResetAndConcat) {
    ColorMatrix identity;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(identity.At(i, j), i == j ? 1 : 0);

    // a scales red by 2 and adds 0.1; b adds 0.5 to red: a × b adds 1.1 to red after doubling.
    ColorMatrix a;
    a.Values()[0] = 2;
    a.Values()[4] = 0.1f;
    ColorMatrix b;
    b.Values()[4] = 0.5f;
    ColorMatrix r;
    r.SetConcat(a, b);
    ExpectRow(r, 0, {2, 0, 0, 0, 1.1f});
    a.SetConcat(a, a); // aliasing
    ExpectRow(a, 0, {4, 0, 0, 0, 0.3f});
    EXPECT_THROW(ColorMatrix(std::array<float, 3>{1, 2, 3}), Ostrel::ArgumentException);
}

TEST(ColorFilterGeneratorTest, SliderMatrices) {
    ColorMatrix none = ColorFilterGenerator::CreateColorMatrix(0, 0, 0, 0);
    EXPECT_EQ(none.Values(), ColorMatrix().Values());

    ColorMatrix bright = ColorFilterGenerator::CreateColorMatrix(100, 0, 0, 0);
    for (int row = 0; row < 3; ++row) {
        std::array<float, 5> expected{0, 0, 0, 0, 1};
        expected[row] = 1;
        ExpectRow(bright, row, expected);
    }
    ExpectRow(bright, 3, {0, 0, 0, 1, 0});

    ColorMatrix contrast = ColorFilterGenerator::CreateColorMatrix(0, 100, 0, 0);
    ExpectRow(contrast, 0, {11, 0, 0, 0, -6.35f});
    ExpectRow(contrast, 2, {0, 0, 11, 0, -6.35f});

    ColorMatrix flat;
    ColorFilterGenerator::AdjustContrast(flat, -100);
    ExpectRow(flat, 1, {0, 0, 0, 0, 0.635f});
    ColorMatrix half;
    ColorFilterGenerator::AdjustContrast(half, -50);
    ExpectRow(half, 0, {0.5f, 0, 0, 0, 0.3175f});

    ColorMatrix grey;
    ColorFilterGenerator::AdjustSaturation(grey, -100);
    for (int row = 0; row < 3; ++row) ExpectRow(grey, row, {0.3086f, 0.6094f, 0.082f, 0, 0});
    ColorMatrix vivid;
    ColorFilterGenerator::AdjustSaturation(vivid, 100); // x = 4
    ExpectRow(vivid, 0, {-3 * 0.3086f + 4, -3 * 0.6094f, -3 * 0.082f, 0, 0});

    // Hue 200 is clamped to 180, a half turn: c = −1, s ≈ 0.
    ColorMatrix turned;
    ColorFilterGenerator::AdjustHue(turned, 200);
    ExpectRow(turned, 0, {0.213f - 0.787f, 0.715f + 0.715f, 0.072f + 0.072f, 0, 0});
    ExpectRow(turned, 1, {0.213f + 0.213f, 0.715f - 0.28500003f, 0.072f + 0.072f, 0, 0});
    ExpectRow(turned, 2, {0.213f + 0.213f, 0.715f + 0.715f, 0.072f - 0.928f, 0, 0});
    ColorMatrix clamped;
    ColorFilterGenerator::AdjustHue(clamped, 180);
    EXPECT_EQ(turned.Values(), clamped.Values());
    // A quarter turn keeps greys grey: each row sums to 1.
    ColorMatrix quarter;
    ColorFilterGenerator::AdjustHue(quarter, 90);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(quarter.At(row, 0) + quarter.At(row, 1) + quarter.At(row, 2), 1, 1e-3);

    EXPECT_EQ(ColorFilterGenerator::CleanValue(150, 100), 100);
    EXPECT_EQ(ColorFilterGenerator::CleanValue(-150, 100), -100);
    EXPECT_TRUE(std::isnan(ColorFilterGenerator::CleanValue(NAN, 100)));
}

TEST(ColorFilterGeneratorTest, AdjustmentsActAfterTheMatrix) {
    // Brightness then saturation −100: the brightened colour is then made grey.
    ColorMatrix m = ColorFilterGenerator::CreateColorMatrix(50, 0, -100, 0);
    ExpectRow(m, 0, {0.3086f, 0.6094f, 0.082f, 0, 0.5f * (0.3086f + 0.6094f + 0.082f)});
}

TEST(ColorFilterGenerator, TheFilterAppliesTheSliderMatrix) {
    auto drawGrey = [](gfx::SKColorFilter::Ptr filter) {
        auto surface = gfx::SKSurface::Create(1, 1);
        gfx::SKPaint paint(gfx::SKColor(0xFF808080u));
        paint.SetColorFilter(std::move(filter));
        surface->Canvas()->DrawPaint(paint);
        uint8_t rgba[4] = {};
        surface->ReadPixels(gfx::SKImageInfo(1, 1), rgba, 4);
        return int(rgba[0]);
    };
    int plain = drawGrey(ColorFilterGenerator::CreateColorFilter(0, 0, 0, 0));
    EXPECT_NEAR(plain, 0x80, 1);
    EXPECT_GT(drawGrey(ColorFilterGenerator::CreateColorFilter(50, 0, 0, 0)), plain + 20);
    EXPECT_LT(drawGrey(ColorFilterGenerator::CreateColorFilter(-50, 0, 0, 0)), plain - 20);
}
