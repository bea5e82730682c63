#include <gtest/gtest.h>

#include "FontTestUtil.h"
#include "PathTestUtil.h"
#include "gfx/SKFont.h"

using namespace gfx;
using gfx::test::Inter;
using gfx::test::ReadInt16;
using gfx::test::ReadUInt16;
using gfx::test::VerbString;

namespace {

// The advance of a glyph as the hmtx table states it, in design units.
int HmtxAdvance(const SKTypeface& typeface, uint16_t glyph) {
    auto hhea = typeface.GetTableData(SKTypeface::Tag("hhea"));
    auto hmtx = typeface.GetTableData(SKTypeface::Tag("hmtx"));
    const int count = ReadUInt16(*hhea, 34);
    return ReadUInt16(*hmtx, size_t(std::min<int>(glyph, count - 1)) * 4);
}

} // namespace

TEST(FontTest, MetricsComeFromTheFontTablesScaledBySize) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    const float upem = float(inter->UnitsPerEm());
    auto hhea = inter->GetTableData(SKTypeface::Tag("hhea"));
    auto os2 = inter->GetTableData(SKTypeface::Tag("OS/2"));
    auto post = inter->GetTableData(SKTypeface::Tag("post"));
    ASSERT_TRUE(hhea && os2 && post);

    const float size = 20;
    const float s = size / upem;
    const SKFontMetrics m = SKFont(inter, size).Metrics();
    EXPECT_FLOAT_EQ(m.Ascent(), -ReadInt16(*hhea, 4) * s);
    EXPECT_FLOAT_EQ(m.Descent(), -ReadInt16(*hhea, 6) * s);
    EXPECT_FLOAT_EQ(m.Leading(), ReadInt16(*hhea, 8) * s);
    EXPECT_LT(m.Ascent(), 0);
    EXPECT_GT(m.Descent(), 0);
    EXPECT_LE(m.Top(), m.Ascent());
    EXPECT_GE(m.Bottom(), m.Descent());
    EXPECT_FLOAT_EQ(m.XHeight(), ReadInt16(*os2, 86) * s);
    EXPECT_FLOAT_EQ(m.CapHeight(), ReadInt16(*os2, 88) * s);
    // The underline lies below the baseline with its top at the post table's position; the strikeout above.
    ASSERT_TRUE(m.UnderlinePosition() && m.UnderlineThickness() && m.StrikeoutPosition() && m.StrikeoutThickness());
    EXPECT_FLOAT_EQ(*m.UnderlinePosition(), -ReadInt16(*post, 8) * s);
    EXPECT_FLOAT_EQ(*m.UnderlineThickness(), ReadInt16(*post, 10) * s);
    EXPECT_FLOAT_EQ(*m.StrikeoutPosition(), -ReadInt16(*os2, 28) * s);
    EXPECT_GT(*m.UnderlinePosition(), 0);
    EXPECT_LT(*m.StrikeoutPosition(), 0);

    // Linear in the size.
    const SKFontMetrics twice = SKFont(inter, 2 * size).Metrics();
    EXPECT_FLOAT_EQ(twice.Ascent(), 2 * m.Ascent());
    EXPECT_FLOAT_EQ(twice.CapHeight(), 2 * m.CapHeight());
    EXPECT_FLOAT_EQ(SKFont(inter, size).Spacing(), m.Descent() - m.Ascent() + m.Leading());
}

TEST(FontTest, GlyphWidthsFollowTheAdvancesAndTheHorizontalScale) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    const float upem = float(inter->UnitsPerEm());
    SKFont font(inter, upem); // one pixel per design unit
    const std::vector<uint16_t> glyphs = font.GetGlyphs("Hi W");
    const std::vector<float> widths = font.GetGlyphWidths(glyphs);
    for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_FLOAT_EQ(widths[i], float(HmtxAdvance(*inter, glyphs[i]))) << i;

    SKRect bounds;
    const float advance = font.MeasureText("HH", &bounds);
    EXPECT_FLOAT_EQ(advance, 2 * widths[0]);
    const SKRect h = font.GetGlyphBounds(glyphs[0]);
    EXPECT_FLOAT_EQ(bounds.left, h.left);
    EXPECT_FLOAT_EQ(bounds.right, widths[0] + h.right);
    EXPECT_EQ(font.GetGlyphPositions(glyphs, {5, 7})[1], SKPoint(5 + widths[0], 7));

    font.SetScaleX(2);
    EXPECT_FLOAT_EQ(font.GetGlyphWidth(glyphs[0]), 2 * widths[0]);
    EXPECT_FLOAT_EQ(font.GetGlyphWidth(60000), 0) << "unknown glyph";
}

TEST(FontTest, GlyphOutlinesAreCubicForCffWithYDown) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    const float upem = float(inter->UnitsPerEm());
    SKFont font(inter, upem);
    const float cap = font.Metrics().CapHeight();

    // H: one closed contour of straight lines from the baseline up to the cap height.
    const SKPath h = font.GetGlyphPath(font.GetGlyph(U'H'));
    const std::string hVerbs = VerbString(h);
    EXPECT_EQ(hVerbs.front(), 'M');
    EXPECT_EQ(hVerbs.back(), 'Z');
    EXPECT_EQ(hVerbs.find_first_not_of("MLZ"), std::string::npos) << hVerbs;
    const SKRect hb = h.TightBounds();
    EXPECT_FLOAT_EQ(hb.top, -cap);
    EXPECT_FLOAT_EQ(hb.bottom, 0);
    EXPECT_GT(hb.left, 0);
    EXPECT_LT(hb.right, font.GetGlyphWidth(font.GetGlyph(U'H')));

    // O: two closed contours of cubics, with overshoot past the baseline.
    const SKPath o = font.GetGlyphPath(font.GetGlyph(U'O'));
    const std::string oVerbs = VerbString(o);
    EXPECT_EQ(std::count(oVerbs.begin(), oVerbs.end(), 'M'), 2);
    EXPECT_EQ(std::count(oVerbs.begin(), oVerbs.end(), 'Z'), 2);
    EXPECT_NE(oVerbs.find('C'), std::string::npos);
    EXPECT_EQ(oVerbs.find('Q'), std::string::npos);
    EXPECT_GT(o.TightBounds().bottom, 0);

    EXPECT_TRUE(font.GetGlyphPath(font.GetGlyph(U' ')).IsEmpty());
    EXPECT_TRUE(font.GetGlyphPath(60000).IsEmpty());

    // Size 12 is the same outline scaled.
    SKFont small(inter, 12);
    const SKRect sb = small.GetGlyphPath(small.GetGlyph(U'H')).TightBounds();
    EXPECT_NEAR(sb.top, hb.top * 12 / upem, 1e-4);
    EXPECT_NEAR(sb.right, hb.right * 12 / upem, 1e-4);
}

TEST(FontTest, SkewAndEmboldenChangeTheOutlineButNotTheAdvance) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    SKFont font(inter, 100);
    const uint16_t h = font.GetGlyph(U'H');
    const SKRect plain = font.GetGlyphBounds(h);
    const float advance = font.GetGlyphWidth(h);

    SKFont oblique = font;
    oblique.SetSkewX(-0.2f);
    const SKRect leaning = oblique.GetGlyphBounds(h);
    EXPECT_NEAR(leaning.right, plain.right + 0.2f * -plain.top, 1e-3) << "the top leans right";
    EXPECT_NEAR(leaning.left, plain.left, 1e-3) << "the foot stays";
    EXPECT_FLOAT_EQ(oblique.GetGlyphWidth(h), advance);

    SKFont bold = font;
    bold.SetEmbolden(true);
    const SKRect heavy = bold.GetGlyphBounds(h);
    EXPECT_GT(heavy.Width(), plain.Width() + 2);
    EXPECT_GT(heavy.Height(), plain.Height() + 2);
    EXPECT_FLOAT_EQ(bold.GetGlyphWidth(h), advance);
    EXPECT_EQ(font.GetGlyphBounds(h), plain) << "the plain outline is cached apart from the bold one";
}

TEST(FontTest, TrueTypeOutlinesUseQuadratics) {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "no TrueType font installed";
    auto typeface = SKTypeface::FromFile(dejavu);
    ASSERT_TRUE(typeface);
    SKFont font(typeface, 32);
    const std::string verbs = VerbString(font.GetGlyphPath(font.GetGlyph(U'O')));
    EXPECT_NE(verbs.find('Q'), std::string::npos) << verbs;
    EXPECT_EQ(verbs.find('C'), std::string::npos) << verbs;
}
