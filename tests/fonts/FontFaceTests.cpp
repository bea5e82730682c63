#include <gtest/gtest.h>

#include "TestFonts.h"
#include "fonts/DefaultFont.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/MissingFontFace.h"
#include "fonts/SystemFontFace.h"

namespace Ostrel::Fonts {
namespace {

using FS = FontStyleFlags;

std::shared_ptr<SystemFontFace> Face(std::string family, std::string key, std::uint16_t weight = 400,
                                     std::uint8_t width = 5, FS style = FS::None, std::string name = "Regular") {
    return std::make_shared<SystemFontFace>(std::move(family), std::move(key), std::move(name), weight, width, style,
                                            Testing::DejaVuSans, 0);
}

TEST(FontFaceTests, EqualityFollowsKeyFamilyAndStyleAndHashAgrees) {
    const auto base = Face("Inter", "Inter-Bold", 700);
    struct Case {
        const char* what;
        std::shared_ptr<SystemFontFace> other;
        bool equal;
    } cases[] = {
        {"same properties, other object", Face("Inter", "Inter-Bold", 700), true},
        {"face name differs", Face("Inter", "Inter-Bold", 700, 5, FS::None, "Bold"), true},
        {"embolden bit alone", Face("Inter", "Inter-Bold", 700, 5, FS::Embolden), true},
        {"bit 16 alone", Face("Inter", "Inter-Bold", 700, 5, FS::Extra16), true},
        {"bit 8", Face("Inter", "Inter-Bold", 700, 5, FS::Extra8), false},
        {"weight", Face("Inter", "Inter-Bold", 600), false},
        {"width", Face("Inter", "Inter-Bold", 700, 3), false},
        {"italic", Face("Inter", "Inter-Bold", 700, 5, FS::Italic), false},
        {"oblique", Face("Inter", "Inter-Bold", 700, 5, FS::Oblique), false},
        {"key", Face("Inter", "Inter-SemiBold", 700), false},
        {"family", Face("Inter Display", "Inter-Bold", 700), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base->Equals(*c.other), c.equal) << c.what;
        EXPECT_EQ(c.other->Equals(static_cast<const IFontFace&>(*base)), c.equal) << c.what;
        if (c.equal) {
            EXPECT_EQ(base->GetHashCode(), c.other->GetHashCode()) << c.what;
        }
    }
    // A missing face of the same key is another family: not equal.
    EXPECT_FALSE(MissingFontFace("Inter-Bold").Equals(*base));
    EXPECT_TRUE(base->EqualsByProperties(*Face("DejaVu Sans", "DejaVuSans-Bold", 700)));
}

TEST(FontFaceTests, StyleQueriesAndText) {
    struct Case {
        std::shared_ptr<SystemFontFace> face;
        bool bold, regular;
        FontSimulations simulations;
        gfx::SKFontStyleSlant slant;
        const char* text;
    } cases[] = {
        {Face("Inter", "Inter-Regular"), false, true, FontSimulations::None, gfx::SKFontStyleSlant::Upright,
         "Inter-Regular"},
        {Face("Inter", "Inter-Bold", 700, 5, FS::Italic), true, false, FontSimulations::None,
         gfx::SKFontStyleSlant::Italic, "Inter-Bold 700 Italic"},
        {Face("X", "X-Regular", 400, 5, FS::Embolden | FS::Oblique), true, false,
         FontSimulations::Bold | FontSimulations::Oblique, gfx::SKFontStyleSlant::Oblique, "X-Regular Oblique"},
        {Face("X", "X-Light", 300, 3), false, false, FontSimulations::None, gfx::SKFontStyleSlant::Upright,
         "X-Light 300 Condensed"},
        {Face("X", "X-Both", 400, 5, FS::Italic | FS::Oblique), false, false, FontSimulations::Oblique,
         gfx::SKFontStyleSlant::Italic, "X-Both Italic Oblique"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.face->IsBold(), c.bold);
        EXPECT_EQ(c.face->IsRegular(), c.regular);
        EXPECT_EQ(c.face->Simulations(), c.simulations);
        EXPECT_EQ(c.face->GetStyleSlant(), c.slant);
        EXPECT_EQ(c.face->ToString(), c.text);
    }
    EXPECT_EQ(Face("Inter", "Inter-Bold", 700, 5, FS::None, "Bold")->DisplayName(), "Inter Bold");
    EXPECT_EQ(Face("Inter", "Inter-Regular")->DisplayName(), "Inter");
    // Out-of-range values from files are clamped.
    EXPECT_EQ(Face("X", "X", 0, 0)->Weight(), 1);
    EXPECT_EQ(Face("X", "X", 2000, 12)->Width(), 9);
}

TEST(FontFaceTests, LoadingPublishesOnceAndMissingFacesDrawWithTheDefaultFont) {
    auto face = Face("DejaVu Sans", "DejaVuSans");
    EXPECT_EQ(face->Typeface(), nullptr);
    EXPECT_EQ(face->GlyphTypeface(), nullptr);
    EXPECT_FALSE(face->LineSpacingPerSize());
    auto glyphs = face->EnsureGlyphTypeface();
    EXPECT_EQ(face->GlyphTypeface(), glyphs);
    EXPECT_EQ(face->EnsureGlyphTypeface(), glyphs);
    EXPECT_FLOAT_EQ(*face->LineSpacingPerSize(), glyphs->LineSpacingPerSize());
    EXPECT_EQ(glyphs->Typeface()->FamilyName(), "DejaVu Sans");

    MissingFontFace missing("NoSuchFont-Bold");
    EXPECT_EQ(missing.FamilyName(), "NoSuchFont-Bold");
    EXPECT_EQ(missing.Key(), "NoSuchFont-Bold");
    EXPECT_EQ(missing.EnsureTypeface(), DefaultFont::Typeface());

    auto nowhere = std::make_shared<SystemFontFace>("Gone", "Gone", "Regular", 400, 5, FS::None, "/nonexistent.ttf", 0);
    try {
        nowhere->EnsureGlyphTypeface();
        FAIL() << "a missing file must not load";
    } catch (const FontLoadException& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent.ttf"), std::string::npos) << e.what();
    }
    EXPECT_EQ(nowhere->GlyphTypeface(), nullptr);
}

TEST(FontFaceTests, LineSpacingLoadsOffTheCallingThread) {
    auto face = Face("DejaVu Sans", "DejaVuSans");
    const float spacing = face->LoadLineSpacingPerSizeAsync().Get();
    EXPECT_GT(spacing, 1.0f);
    EXPECT_FLOAT_EQ(spacing, *face->LineSpacingPerSize());
}

} // namespace
} // namespace Ostrel::Fonts
