#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

#include "TestFonts.h"
#include "fonts/EmbeddedFontFace.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"

namespace Ostrel::Fonts {
namespace {

// FreeType's own view of a font file, for comparison.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeTypeFace(const std::filesystem::path& file, int index = 0) {
        FT_Init_FreeType(&library);
        if (FT_New_Face(library, file.c_str(), index, &face) != 0) face = nullptr;
    }
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

GlyphTypeface::Ptr Load(const std::filesystem::path& file, int index = 0,
                        FontSimulations simulations = FontSimulations::None) {
    auto typeface = gfx::SKTypeface::FromFile(file, index);
    if (!typeface) throw std::runtime_error("test font missing (run scripts/setup.sh): " + file.string());
    return GlyphTypeface::Create(typeface, simulations);
}

TEST(GlyphTypefaceTests, MetricsEqualWhatHarfBuzzAndFreeTypeReport) {
    for (const auto& file : {Testing::InterRegular, Testing::DejaVuSans}) {
        SCOPED_TRACE(file.string());
        auto glyphs = Load(file);
        FreeTypeFace ft(file);
        ASSERT_NE(ft.face, nullptr);
        const auto& m = glyphs->Metrics();

        // HarfBuzz, asked directly.
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        hb_font_t* font = hb_font_create(face);
        hb_font_extents_t extents;
        hb_font_get_h_extents(font, &extents);
        hb_position_t underline = 0, underlineSize = 0, strike = 0, strikeSize = 0;
        hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, &underline);
        hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_UNDERLINE_SIZE, &underlineSize);
        hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, &strike);
        hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_STRIKEOUT_SIZE, &strikeSize);
        EXPECT_EQ(m.DesignEmHeight, int(hb_face_get_upem(face)));
        EXPECT_EQ(m.Ascent, -extents.ascender);
        EXPECT_EQ(m.Descent, -extents.descender);
        EXPECT_EQ(m.LineGap, extents.line_gap);
        EXPECT_EQ(m.UnderlinePosition, -underline);
        EXPECT_EQ(m.UnderlineThickness, underlineSize);
        EXPECT_EQ(m.StrikethroughPosition, -strike);
        EXPECT_EQ(m.StrikethroughThickness, strikeSize);
        EXPECT_EQ(m.LineSpacing(), m.Descent - m.Ascent + m.LineGap);
        EXPECT_EQ(glyphs->HorizontalScale(), int(hb_face_get_upem(face)));
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);

        // FreeType, from the tables it reads.
        EXPECT_EQ(m.DesignEmHeight, ft.face->units_per_EM);
        const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_POST));
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2));
        ASSERT_TRUE(post && os2);
        EXPECT_EQ(m.UnderlinePosition, -post->underlinePosition);
        EXPECT_EQ(m.UnderlineThickness, post->underlineThickness);
        EXPECT_EQ(m.StrikethroughPosition, -os2->yStrikeoutPosition);
        EXPECT_EQ(m.StrikethroughThickness, os2->yStrikeoutSize);
        EXPECT_EQ(m.IsFixedPitch, bool(FT_IS_FIXED_WIDTH(ft.face)));
        // The line spacing per unit of size is the size-12 font's (FreeType's ascender, descender and
        // height) divided by 12.
        EXPECT_NEAR(glyphs->LineSpacingPerSize(), float(ft.face->height) / ft.face->units_per_EM, 1e-5);

        // Glyphs and advances agree with FreeType's character map and horizontal metrics.
        for (char32_t c : {U'A', U'g', U'0', U'é', U' '}) {
            const std::uint16_t g = glyphs->GetGlyph(c);
            EXPECT_EQ(g, FT_Get_Char_Index(ft.face, c)) << int(c);
            FT_Fixed advance = 0;
            FT_Get_Advance(ft.face, g, FT_LOAD_NO_SCALE, &advance);
            EXPECT_EQ(glyphs->GetGlyphAdvance(g), advance) << int(c);
        }
    }
}

TEST(GlyphTypefaceTests, GlyphLookupAndOutlines) {
    auto glyphs = Load(Testing::DejaVuSans);
    std::uint16_t g = 1;
    EXPECT_FALSE(glyphs->TryGetGlyph(U'\U000F0000', g));
    EXPECT_EQ(g, 0);
    EXPECT_EQ(glyphs->GetGlyph(U'中'), 0); // DejaVu has no CJK
    ASSERT_TRUE(glyphs->TryGetGlyph(U'H', g));
    EXPECT_EQ(glyphs->GetGlyphAdvances(std::vector<std::uint16_t>{g, 0xFFFF})[1], 0);

    // The outline of H at size 100: as tall and wide as FreeType's glyph metrics say.
    FreeTypeFace ft(Testing::DejaVuSans);
    ASSERT_EQ(FT_Load_Glyph(ft.face, g, FT_LOAD_NO_SCALE), 0);
    const float scale = 100.0f / ft.face->units_per_EM;
    const gfx::SKRect bounds = glyphs->GetGlyphOutline(g, 100).TightBounds();
    EXPECT_NEAR(-bounds.top, ft.face->glyph->metrics.horiBearingY * scale, 0.01);
    EXPECT_NEAR(bounds.Width(), ft.face->glyph->metrics.width * scale, 0.01);
    EXPECT_NEAR(bounds.bottom, 0, 0.01);
    EXPECT_TRUE(glyphs->GetGlyphOutline(glyphs->GetGlyph(U' '), 100).IsEmpty());

    // Simulations: bold widens the outline, oblique leans it to the right at the top.
    auto bold = Load(Testing::DejaVuSans, 0, FontSimulations::Bold | FontSimulations::Oblique);
    const gfx::SKRect simulated = bold->GetGlyphOutline(g, 100).TightBounds();
    EXPECT_GT(simulated.Width(), bounds.Width() + 5);
    EXPECT_EQ(bold->Simulations(), FontSimulations::Bold | FontSimulations::Oblique);
}

TEST(GlyphTypefaceTests, VariableFontAxesAndNamedInstances) {
    auto glyphs = Load(Testing::InterVariable);
    const auto axes = glyphs->VariationAxes();
    ASSERT_FALSE(axes.empty());
    auto weight =
        std::find_if(axes.begin(), axes.end(), [](const auto& a) { return a.Tag == HB_TAG('w', 'g', 'h', 't'); });
    ASSERT_NE(weight, axes.end());
    EXPECT_EQ(weight->Minimum, 100);
    EXPECT_EQ(weight->Maximum, 900);
    EXPECT_EQ(weight->Name, "Weight");

    const auto instances = glyphs->NamedInstances();
    auto bold = std::find_if(instances.begin(), instances.end(), [](const auto& i) { return i.Name == "Bold"; });
    ASSERT_NE(bold, instances.end());
    ASSERT_EQ(bold->Coordinates.size(), axes.size());
    EXPECT_EQ(bold->Coordinates[std::size_t(weight - axes.begin())], 700);

    // The face of a named instance (instance number in the upper 16 bits of the index) is set to it.
    const int instanceIndex = int(bold - instances.begin()) + 1;
    auto boldGlyphs = Load(Testing::InterVariable, instanceIndex << 16);
    const auto a = glyphs->GetGlyph(U'a');
    EXPECT_GT(boldGlyphs->GetGlyphAdvance(a), glyphs->GetGlyphAdvance(a));
    EXPECT_TRUE(Load(Testing::DejaVuSans)->VariationAxes().empty());
}

TEST(GlyphTypefaceTests, ColourBitmapEmojiFontLoads) {
    auto glyphs = Load(Testing::NotoColorEmoji);
    EXPECT_NE(glyphs->GetGlyph(U'😀'), 0);
    EXPECT_GT(glyphs->Metrics().DesignEmHeight, 0);
    EXPECT_GT(glyphs->GetGlyphAdvance(glyphs->GetGlyph(U'😀')), 0);
    EXPECT_GT(glyphs->LineSpacingPerSize(), 0.5f);
    EXPECT_TRUE(glyphs->GetGlyphOutline(glyphs->GetGlyph(U'😀'), 20).IsEmpty()); // bitmaps, no outline
}

TEST(GlyphTypefaceTests, DamagedFontDataIsRefusedWithAClearError) {
    const auto inter = Testing::ReadFont(Testing::InterRegular);
    std::vector<std::uint8_t> corrupt(inter->AsSpan().begin(), inter->AsSpan().end());
    for (std::size_t i = 12; i < 400 && i < corrupt.size(); ++i) corrupt[i] ^= 0x5A; // the table directory
    struct Case {
        const char* what;
        gfx::SKData::Ptr bytes;
        bool mustFail; // else: refused, or opens into a usable typeface
    } cases[] = {
        {"text", gfx::SKData::CreateCopy("this is not a font at all", 25), true},
        {"truncated", gfx::SKData::CreateCopy(inter->Data(), 1000), true},
        {"header only", gfx::SKData::CreateCopy(inter->Data(), 12), true},
        {"scrambled tables", gfx::SKData::Create(std::move(corrupt)), false},
        {"empty", gfx::SKData::Empty(), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmbeddedFontFace::Info info;
        info.FamilyName = "Broken";
        info.PostScriptName = "Broken-Regular";
        info.FileName = "broken.otf";
        auto face = std::make_shared<EmbeddedFontFace>(info, c.bytes);
        try {
            auto glyphs = face->EnsureGlyphTypeface();
            EXPECT_FALSE(c.mustFail);
            // A file that still opens must give a typeface that answers without crashing.
            glyphs->GetGlyphAdvance(glyphs->GetGlyph(U'a'));
            glyphs->GetGlyphOutline(glyphs->GetGlyph(U'a'), 12);
        } catch (const FontLoadException& e) {
            EXPECT_NE(std::string(e.what()).find("broken.otf"), std::string::npos) << e.what();
            EXPECT_EQ(face->GlyphTypeface(), nullptr);
        }
    }
    EXPECT_THROW(GlyphTypeface::Create(nullptr), FontLoadException);
}

} // namespace
} // namespace Ostrel::Fonts
