#include <gtest/gtest.h>
#include <hb.h>

#include <string>
#include <vector>

#include "TestFonts.h"
#include "TextTestFonts.h"
#include "fonts/EmbeddedFontFace.h"
#include "fonts/GlyphTypeface.h"
#include "gfx/SKFont.h"
#include "platform/base/Exceptions.h"
#include "text/GlyphCache.h"
#include "text/GlyphRun.h"
#include "text/ShapedBuffer.h"
#include "text/ShapedTextRun.h"
#include "text/TextCharacters.h"
#include "text/TextShaper.h"
#include "text/Underline.h"
#include "text/UnshapedTextRun.h"
#include "text/Utf16.h"

using namespace Ostrel;
using namespace Ostrel::Text;
using namespace Ostrel::Text::Testing;

namespace {

std::shared_ptr<ShapedBuffer> Shape(const std::shared_ptr<const std::u16string>& text, std::int32_t start,
                                    std::int32_t length, float size = 10,
                                    std::shared_ptr<Fonts::FontFace> face = nullptr, std::int8_t level = 0,
                                    float letterSpacing = 0, float tabWidth = 0) {
    TextShaperOptions options;
    options.Typeface = (face ? face : TestFace())->GlyphTypeface();
    options.FontRenderingEmSize = size;
    options.BidiLevel = level;
    options.LetterSpacing = letterSpacing;
    options.IncrementalTabWidth = tabWidth;
    return TextShaper::ShapeText(TextMemory(text, start, length), options);
}

std::vector<float> Advances(const ShapedBuffer& buffer) {
    std::vector<float> advances;
    for (const GlyphInfo& glyph : buffer.GlyphInfos()) advances.push_back(glyph.GlyphAdvance);
    return advances;
}

std::vector<std::int32_t> Clusters(const ShapedBuffer& buffer) {
    std::vector<std::int32_t> clusters;
    for (const GlyphInfo& glyph : buffer.GlyphInfos()) clusters.push_back(glyph.GlyphCluster);
    return clusters;
}

// The runs the run builder cuts a text into, as (characters, family) pairs.
std::vector<std::pair<std::string, std::string>> Pieces(const std::string& utf8,
                                                        const std::shared_ptr<TextStyle>& style) {
    const TextCharacters characters(TextMemory(U16(utf8)), style);
    std::shared_ptr<TextStyle> previous;
    std::vector<std::shared_ptr<TextRun>> runs;
    characters.GetShapeableCharacters(characters.Text(), 0, previous, runs);
    std::vector<std::pair<std::string, std::string>> pieces;
    for (const auto& run : runs) pieces.emplace_back(run->ToString(), run->Properties()->FontFace()->FamilyName());
    return pieces;
}

} // namespace

TEST(TextShaper, KernsClustersInTheWholeTextAndTabs) {
    // Shaping characters 5 to 8 gives their clusters in the whole string; A V and V A kern by -100 units (1 at
    // size 10), which HarfBuzz shares between the two glyphs of each pair.
    auto buffer = Shape(U16("xxxxxAVAVx"), 5, 4);
    EXPECT_EQ(Clusters(*buffer), (std::vector<std::int32_t>{5, 6, 7, 8}));
    const auto kerned = Advances(*buffer);
    EXPECT_FLOAT_EQ(kerned[0] + kerned[1] + kerned[2] + kerned[3], 20 - 3);
    EXPECT_EQ(buffer->FontRenderingEmSize(), 10);
    EXPECT_EQ(buffer->DesignMetrics().DesignEmHeight, 1000);

    // A tab takes the space glyph and four space advances; letter spacing does not widen it.
    const auto tab = U16("a\tb");
    buffer = Shape(tab, 0, 3, 10, nullptr, 0, 2);
    EXPECT_EQ(Advances(*buffer), (std::vector<float>{7, 20, 7}));
    EXPECT_EQ(buffer->GlyphInfos()[1].GlyphIndex, TestFace()->GlyphTypeface()->GetGlyph(U' '));
    EXPECT_EQ(Advances(*Shape(tab, 0, 3, 10, nullptr, 0, 0, 30)), (std::vector<float>{5, 30, 5}));

    TextShaperOptions options;
    options.Typeface = TestFace()->GlyphTypeface();
    EXPECT_THROW(TextShaper::ShapeText(TextMemory(), options), InvalidOperationException);
}

TEST(TextShaper, LineTerminatorsShapeAsEmptyGlyphs) {
    // The terminator becomes a zero width non-joiner, which HarfBuzz shows as an empty glyph of no advance.
    const gfx::SKFont font(TestFace()->GlyphTypeface()->Typeface(), 10);
    auto buffer = Shape(U16("ab\n"), 0, 3);
    ASSERT_EQ(buffer->GlyphCount(), 3);
    EXPECT_EQ(buffer->GlyphInfos()[2].GlyphAdvance, 0);
    EXPECT_TRUE(font.GetGlyphPath(buffer->GlyphInfos()[2].GlyphIndex).IsEmpty());

    buffer = Shape(U16("ab\r\n"), 0, 4);
    ASSERT_EQ(buffer->GlyphCount(), 4);
    EXPECT_EQ(Clusters(*buffer), (std::vector<std::int32_t>{0, 1, 2, 2})); // CR LF: one cluster
    EXPECT_EQ(Advances(*buffer), (std::vector<float>{5, 5, 0, 0}));

    // A run ending in CR LF has a newline length of 2 and no width for it.
    GlyphRun run(buffer);
    EXPECT_EQ(run.Metrics().NewLineLength, 2);
    EXPECT_EQ(run.Metrics().TrailingWhitespaceLength, 2);
    EXPECT_EQ(run.Metrics().Width, 10);
}

TEST(TextShaper, StandardLigaturesStayOff) {
    // The face forms a ligature in "office" when HarfBuzz runs with its default features ...
    const auto face = CatalogueFace("DejaVu Sans");
    const auto text = U16("office");
    hb_buffer_t* plain = hb_buffer_create();
    hb_buffer_add_utf16(plain, reinterpret_cast<const std::uint16_t*>(text->data()), 6, 0, 6);
    hb_buffer_guess_segment_properties(plain);
    hb_shape(face->GlyphTypeface()->HbFont(), plain, nullptr, 0);
    const unsigned ligated = hb_buffer_get_length(plain);
    hb_buffer_destroy(plain);
    ASSERT_LT(ligated, 6u);
    // ... and keeps one glyph per letter here.
    EXPECT_EQ(Shape(text, 0, 6, 12, face)->GlyphCount(), 6);
}

// Shaping gives right-to-left glyphs in logical order (clusters ascending), so the binary searches of the glyph
// runs work on every buffer; the line's reordering reverses them into visual order once.
TEST(TextShaper, RightToLeftTextComesInLogicalOrderUntilReordered) {
    struct Case {
        const char* family;
        std::string text;
        std::vector<std::int32_t> clusters;
    };
    // In the Arabic word lam and alef form one ligature glyph (a required ligature), one cluster of two letters.
    for (const Case& c : {Case{"Ezra SIL", "שלום", {0, 1, 2, 3}}, Case{"KacstOne", "سلام", {0, 1, 3}}}) {
        SCOPED_TRACE(c.family);
        const auto face = CatalogueFace(c.family);
        const auto text = U16(c.text);
        auto buffer = Shape(text, 0, static_cast<std::int32_t>(text->size()), 20, face, 1);
        EXPECT_EQ(Clusters(*buffer), c.clusters);

        auto run = std::make_shared<ShapedTextRun>(buffer, Style(20, face));
        run->Reverse();
        EXPECT_EQ(Clusters(*buffer), std::vector<std::int32_t>(c.clusters.rbegin(), c.clusters.rend()));
        // Visual order: the leading edge of the first character lies at the right edge of the run.
        GlyphRun& glyphs = run->GlyphRun();
        EXPECT_FLOAT_EQ(glyphs.GetDistanceFromCharacterHit(CharacterHit(0)), glyphs.Size().width);
        EXPECT_FLOAT_EQ(glyphs.GetDistanceFromCharacterHit(CharacterHit(3, 1)), 0);
    }
    // Arabic letters join: shaped in context, the first letter takes its initial form, not the isolated one.
    const auto arabic = CatalogueFace("KacstOne");
    auto buffer = Shape(U16("سلام"), 0, 4, 20, arabic, 1);
    EXPECT_NE(buffer->GlyphInfos()[0].GlyphIndex, arabic->GlyphTypeface()->GetGlyph(0x0633));
}

TEST(GlyphRun, TextBlobInkBoundsAndStrikethrough) {
    const auto text = U16("ab ");
    auto run = std::make_shared<ShapedTextRun>(Shape(text, 0, 3, 20), Style(20));
    GlyphRun& glyphs = run->GlyphRun();
    EXPECT_EQ(glyphs.BaselineOrigin(), gfx::SKPoint(0, 16));
    EXPECT_EQ(glyphs.Metrics().Width, 20);
    EXPECT_EQ(glyphs.Metrics().WidthIncludingTrailingWhitespace, 30);

    const auto& blob = glyphs.TextBlob();
    ASSERT_TRUE(blob);
    ASSERT_EQ(blob->Runs().size(), 1u);
    EXPECT_EQ(blob->Runs()[0].positions, (std::vector<gfx::SKPoint>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(blob->Runs()[0].font.Size(), 20);

    // Lower-case rectangles 500 units high from x 50 to 450; the blank adds no ink.
    EXPECT_EQ(glyphs.InkBounds(), gfx::SKRect(1, 6, 19, 16));

    // The strikeout position lies above the baseline (negative): half of line height plus thickness.
    const StrikethroughData strike = run->GetStrikethroughData();
    EXPECT_FLOAT_EQ(strike.Thickness, 1);
    EXPECT_FLOAT_EQ(strike.Start.y, (22 + 1) / 2.0f);
    EXPECT_EQ(strike.End.x - strike.Start.x, 20); // trailing blank not struck

    // A run without a typeface has no blob.
    auto bare = std::make_shared<ShapedBuffer>(TextMemory(text), 0, nullptr, FontDesignMetrics{}, 12, 0);
    EXPECT_THROW(GlyphRun(bare).TextBlob(), ArgumentNullException);
}

TEST(GlyphRun, UnderlineSkipsDescenders) {
    // At size 20 the underline is 1 thick, 2 below the baseline; g and y reach 4 below it.
    auto run = std::make_shared<ShapedTextRun>(Shape(U16("agyb "), 0, 5, 20), Style(20));
    const Underline& underline = run->GlyphRun().Underline();
    EXPECT_FLOAT_EQ(underline.Thickness(), 1);
    // Gaps around g (ink 11..19) and y (21..29), widened by the thickness; nothing under the trailing blank.
    const std::vector<gfx::SKPoint> expected{{0, 18}, {10, 18}, {30, 18}, {40, 18}};
    EXPECT_EQ(underline.Path().Points(), expected);
}

TEST(GlyphRun, SimulatedFacesDrawSkewedAndBold) {
    Fonts::EmbeddedFontFace::Info info;
    info.FamilyName = "Ostrel Test";
    info.PostScriptName = "OstrelTest-BoldOblique";
    info.Style = Fonts::FontStyleFlags::Oblique | Fonts::FontStyleFlags::Embolden;
    auto face = std::make_shared<Fonts::EmbeddedFontFace>(info, Fonts::Testing::ReadFont(OSTREL_TEXT_TEST_FONT));
    face->EnsureGlyphTypeface();
    auto run = std::make_shared<ShapedTextRun>(Shape(U16("a"), 0, 1, 20, face), Style(20, face));
    const gfx::SKFont& font = run->GlyphRun().TextBlob()->Runs()[0].font;
    EXPECT_FLOAT_EQ(font.SkewX(), -0.2f);
    EXPECT_TRUE(font.Embolden());
}

TEST(TextCharacters, FallBackToFacesThatHaveTheCharacters) {
    // A CJK ideograph and the blank after it go to a fallback face; b returns to the requested face.
    const auto pieces = Pieces("A字 b", Style());
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], std::make_pair(std::string("A"), std::string("Ostrel Test")));
    EXPECT_EQ(pieces[1].first, "字 ");
    EXPECT_NE(pieces[1].second, "Ostrel Test");
    EXPECT_EQ(pieces[2], std::make_pair(std::string("b"), std::string("Ostrel Test")));

    // A character that no installed face has stays in the requested face, one grapheme long.
    EXPECT_EQ(Pieces("\u0378b", Style()),
              (std::vector<std::pair<std::string, std::string>>{{"\u0378", "Ostrel Test"}, {"b", "Ostrel Test"}}));
}

TEST(TextCharacters, ScriptChangesCutRunsNeutralsDoNot) {
    const auto dejaVu = Style(12, CatalogueFace("DejaVu Sans"));
    using Pieces_ = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Pieces("abcабв", dejaVu), (Pieces_{{"abc", "DejaVu Sans"}, {"абв", "DejaVu Sans"}}));
    EXPECT_EQ(Pieces("абв 12.", dejaVu), (Pieces_{{"абв 12.", "DejaVu Sans"}}));
    EXPECT_EQ(Pieces("12 абв", dejaVu), (Pieces_{{"12 абв", "DejaVu Sans"}}));

    std::int32_t length;
    Script script;
    EXPECT_TRUE(TextCharacters::TryGetShapeableLength(u"12 \u0430b", CatalogueFace("DejaVu Sans")->GlyphTypeface(),
                                                      nullptr, length, script));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(script, Script::Cyrl);
}

TEST(GlyphCache, AnswersAsTheTypefaceDoesAndForgetsTypefacesThatAreGone) {
    auto typeface = std::const_pointer_cast<const Fonts::GlyphTypeface>(
        Fonts::GlyphTypeface::Create(TestFace()->GlyphTypeface()->Typeface()));
    GlyphCache& cache = GlyphCache::For(typeface);
    EXPECT_EQ(cache.Glyph(U'A'), typeface->GetGlyph(U'A'));
    EXPECT_EQ(cache.Glyph(U'A'), typeface->GetGlyph(U'A')); // remembered
    EXPECT_EQ(cache.Glyph(0x4E00), 0);
    EXPECT_EQ(cache.Glyph(0x10FFFF), 0);
    // Bounds in design units: capitals are 700 high, from 50 to 450.
    EXPECT_EQ(cache.Bounds(typeface->GetGlyph(U'H')), gfx::SKRect(50, -700, 450, 0));
    EXPECT_TRUE(cache.Bounds(typeface->GetGlyph(U' ')).IsEmpty());
    EXPECT_TRUE(cache.Bounds(60000).IsEmpty());

    // Another typeface, possibly at the same address once the first is gone, gets tables of its own.
    typeface.reset();
    const auto dejaVu =
        std::const_pointer_cast<const Fonts::GlyphTypeface>(CatalogueFace("DejaVu Sans")->GlyphTypeface());
    EXPECT_EQ(GlyphCache::For(dejaVu).Glyph(U'A'), dejaVu->GetGlyph(U'A'));
    EXPECT_EQ(GlyphCache::For(dejaVu).Glyph(0x0416), dejaVu->GetGlyph(0x0416));
}
