// Drop and inner shadows of text follow its glyphs.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TextTestSupport.h"

namespace {

// "HI" at size 20 in the test font: each glyph a filled rectangle from 1 to 9 units into its 10-unit advance,
// 14 above the baseline; the layer at (20, 20).
std::shared_ptr<Ostrel::Vaz::TextLayer> Hi(Ostrel::Rendering::Testing::Scene& scene) {
    auto text = Ostrel::Vaz::Testing::MakeText("HI", 20);
    text->SetPos(20, 20);
    scene.Add(text);
    return text;
}

} // namespace

TEST(TextShadowTest, ADropShadowHasTheGlyphsShapeAndIgnoresTheSpread) {
    using namespace Ostrel::Rendering::Testing;
    Scene scene;
    auto text = Hi(scene);
    ASSERT_TRUE(text->FirstBaseline());
    const int baseline = 20 + int(*text->FirstBaseline());
    text->Style().AddShadow(Shadow(0xFFFF0000u, 0, 0, 20, 5));
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(25, baseline - 7), 0xFF000000u));  // the glyph
    EXPECT_TRUE(Near(scene.At(25, baseline + 13), 0xFFFF0000u)); // its shadow, 20 below
    EXPECT_TRUE(Near(scene.At(30, baseline + 13), 0xFFFFFFFFu)); // between the glyphs' shadows
    EXPECT_TRUE(Near(scene.At(20, baseline + 13), 0xFFFFFFFFu)); // no spread around the glyph
}

TEST(TextShadowTest, AnInnerShadowStaysInsideTheGlyphs) {
    using namespace Ostrel::Rendering::Testing;
    Scene scene;
    auto text = Hi(scene);
    ASSERT_TRUE(text->FirstBaseline());
    const int baseline = 20 + int(*text->FirstBaseline());
    text->Style().AddInnerShadow(Shadow(0xFFFF0000u, 0, 4, 0));
    // Inner shadows draw the text as its outline, which is built in the background on the first draw.
    Ostrel::Vaz::Testing::TestThreadQueue queue;
    scene.Draw();
    ASSERT_TRUE(queue.RunUntil([&] { return text->Outline() != nullptr; }));
    scene.Draw();
    EXPECT_TRUE(Near(scene.At(22, baseline - 7), 0xFFFF0000u)); // the band the moved glyph leaves
    EXPECT_TRUE(Near(scene.At(27, baseline - 7), 0xFF000000u)); // the rest of the glyph
    EXPECT_TRUE(Near(scene.At(30, baseline - 7), 0xFFFFFFFFu)); // outside the glyphs: untouched
}
