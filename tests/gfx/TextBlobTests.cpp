#include <gtest/gtest.h>

#include "FontTestUtil.h"
#include "gfx/SKPaint.h"
#include "gfx/SKTextBlob.h"
#include "gfx/SKTextBlobBuilder.h"

using namespace gfx;
using gfx::test::Inter;

namespace {

SKRect Offset(SKRect r, float dx, float dy) {
    r.Offset(dx, dy);
    return r;
}

} // namespace

TEST(TextBlobTest, RunsPlaceGlyphsByEachPositioning) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    SKFont font(inter, 40);
    const uint16_t h = font.GetGlyph(U'H'), i = font.GetGlyph(U'i');
    const float hWidth = font.GetGlyphWidth(h);

    SKTextBlobBuilder builder;
    SKRunBuffer plain = builder.AllocateRun(font, 2, 10, 50);
    plain.glyphs[0] = h;
    plain.glyphs[1] = i;
    SKHorizontalRunBuffer horizontal = builder.AllocateHorizontalRun(font, 1, 100);
    horizontal.glyphs[0] = h;
    horizontal.positions[0] = 200;
    builder.AllocatePositionedRun(font, 0); // dropped
    SKPositionedRunBuffer positioned = builder.AllocatePositionedRun(font, 1);
    positioned.glyphs[0] = i;
    positioned.positions[0] = {300, 150};
    auto blob = builder.Build();
    ASSERT_TRUE(blob);
    EXPECT_FALSE(builder.Build()) << "the builder starts over";

    ASSERT_EQ(blob->Runs().size(), 3u);
    EXPECT_EQ(blob->GlyphCount(), 4);
    EXPECT_EQ(blob->Runs()[0].positions, (std::vector<SKPoint>{{10, 50}, {10 + hWidth, 50}}));
    EXPECT_EQ(blob->Runs()[1].positions, (std::vector<SKPoint>{{200, 100}}));
    EXPECT_EQ(blob->Runs()[2].positioning, SKTextBlobPositioning::Full);

    // Bounds: from the first H to the last i.
    const SKRect hb = font.GetGlyphBounds(h), ib = font.GetGlyphBounds(i);
    EXPECT_EQ(blob->Bounds(), SKRect(10 + hb.left, 50 + std::min(hb.top, ib.top), 300 + ib.right, 150 + ib.bottom));

    // One path per run, placed where the canvas draws the blob.
    const std::vector<SKPath> paths = blob->GetRunPaths(1, 2);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[1].TightBounds(), Offset(hb, 201, 102));
    EXPECT_EQ(blob->GetPath(1, 2).TightBounds(), Offset(blob->Bounds(), 1, 2));

    EXPECT_FALSE(SKTextBlobBuilder().Build());
    EXPECT_THROW(builder.AllocateRun(font, -1, 0, 0), std::invalid_argument);
}

TEST(TextBlobTest, CreateSetsTextByTheAdvances) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    SKFont font(inter, 24);
    auto blob = SKTextBlob::Create("Hi", font, {3, 30});
    ASSERT_TRUE(blob);
    SKRect measured;
    font.MeasureText("Hi", &measured);
    EXPECT_EQ(blob->Bounds(), Offset(measured, 3, 30));
    EXPECT_FALSE(SKTextBlob::Create("", font));
    const uint16_t glyphs[] = {1, 2};
    const SKPoint onePosition[] = {{0, 0}};
    EXPECT_FALSE(SKTextBlob::CreatePositioned(glyphs, font, onePosition)) << "too few positions";
}

TEST(TextBlobTest, InterceptsFindWhereGlyphsCrossABand) {
    auto inter = Inter();
    ASSERT_TRUE(inter);
    SKFont font(inter, 100);
    auto blob = SKTextBlob::Create("HpH", font);
    ASSERT_TRUE(blob);
    const auto& run = blob->Runs()[0];
    const SKRect hb = font.GetGlyphBounds(run.glyphs[0]);
    const SKRect pb = font.GetGlyphBounds(run.glyphs[1]);

    // A band through the stems of the H's and the bowl of the p spans each glyph's outline.
    const std::vector<float> above = blob->GetIntercepts(-20, -10);
    ASSERT_EQ(above.size(), 6u);
    EXPECT_NEAR(above[0], hb.left, 1e-3);
    EXPECT_NEAR(above[1], hb.right, 1e-3);
    EXPECT_NEAR(above[4], run.positions[2].x + hb.left, 1e-3);

    // Below the baseline only the descender of the p crosses; it is the stem at the p's left.
    const std::vector<float> below = blob->GetIntercepts(10, 15);
    ASSERT_EQ(below.size(), 2u);
    const float px = run.positions[1].x;
    EXPECT_NEAR(below[0], px + pb.left, 0.5);
    EXPECT_GT(below[1] - below[0], 5);
    EXPECT_LT(below[1], px + pb.Width() / 2);

    // A stroking paint widens each range by half its width; a band under everything finds nothing.
    SKPaint stroke;
    stroke.SetIsStroke(true);
    stroke.SetStrokeWidth(4);
    const std::vector<float> widened = blob->GetIntercepts(10, 15, &stroke);
    ASSERT_EQ(widened.size(), 2u);
    EXPECT_NEAR(widened[0], below[0] - 2, 1e-3);
    EXPECT_NEAR(widened[1], below[1] + 2, 1e-3);
    EXPECT_TRUE(blob->GetIntercepts(200, 210).empty());
}
