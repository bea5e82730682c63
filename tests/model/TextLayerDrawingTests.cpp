// Text layers drawn through the drawing session: the recorded picture in real pixels, the glyph outline, clipping,
// hit areas and text laid along the path layer below.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "RecordingDrawingSession.h"
#include "StyledTestSupport.h"
#include "TextTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPixmap.h"
#include "model/GroupLayer.h"
#include "model/MultiPath.h"
#include "model/RectangleLayer.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"
#include "text/TextDrawing.h"

using namespace Ostrel;
using namespace Ostrel::Vaz;
using namespace Ostrel::Vaz::Testing;

namespace {

gfx::SKColor PixelAt(gfx::SKSurface& surface, int x, int y) { return surface.PeekPixels().GetPixelColor(x, y); }

bool WaitForOutline(TestThreadQueue& queue, TextLayer& layer) {
    return queue.RunUntil([&] { return !layer.IsOutlinePending(); });
}

} // namespace

// "HI" at size 20: each glyph a filled rectangle from 1 to 9 units into its 10-unit advance, 14 above the baseline.
TEST(TextLayerDrawingTest, ThePictureDrawsTheGlyphsInTheirColours) {
    auto layer = MakeText("HI", 20);
    ASSERT_TRUE(layer->FirstBaseline());
    const int baseline = int(*layer->FirstBaseline());
    struct Case {
        const char* name;
        std::optional<gfx::SKColor> tint;
        gfx::SKColor inside;
    };
    for (const Case& c : {Case{"own colour", std::nullopt, gfx::SKColor(0xFF000000u)},
                          Case{"tinted", gfx::SKColor(0xFFFF0000u), gfx::SKColor(0xFFFF0000u)}}) {
        SCOPED_TRACE(c.name);
        DrawTarget target;
        target.session.tint = c.tint;
        EXPECT_TRUE(target.Draw(*layer).empty()); // plain text needs no fill or border calls
        auto& surface = *target.surface;
        EXPECT_EQ(PixelAt(surface, 5, baseline - 7), c.inside);   // first glyph
        EXPECT_EQ(PixelAt(surface, 15, baseline - 7), c.inside);  // second glyph
        EXPECT_EQ(PixelAt(surface, 10, baseline - 7).Alpha(), 0); // between the glyphs
        EXPECT_EQ(PixelAt(surface, 5, baseline - 16).Alpha(), 0); // above the capitals
        EXPECT_EQ(PixelAt(surface, 25, baseline - 7).Alpha(), 0); // after the text
    }
}

TEST(TextLayerDrawingTest, OpacityGoesThroughTheFillPaint) {
    struct Case {
        float opacity;
        std::uint8_t alpha;
    };
    for (const Case& c : {Case{1, 255}, Case{0.5f, 128}}) {
        auto layer = MakeText("HI", 20);
        layer->Style().SetOpacity(c.opacity);
        DrawTarget target;
        target.Draw(*layer);
        EXPECT_EQ(target.paint.FillColor().Alpha(), c.alpha);
        const int baseline = int(*layer->FirstBaseline());
        EXPECT_NEAR(PixelAt(*target.surface, 5, baseline - 7).Alpha(), c.alpha, 1);
    }
}

TEST(TextLayerDrawingTest, AClippedFixedTextIsCutAndHitOnlyInItsBox) {
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        auto layer = MakeText("HH HH HH", 20, nullptr, false);
        {
            auto hold = layer->RefreshBlocker().Block();
            layer->Resize(ResizeReasons::Initialization, 50, 22);
            layer->SetTextBehavior(TextBehavior::Fixed, false, false);
            layer->SetClipContent(clip);
        }
        layer->RefreshAsync(true).Get();
        ASSERT_EQ(layer->Size(), (gfx::SKSize{50, 22}));
        DrawTarget target;
        target.Draw(*layer);
        // the second line lies below the box
        gfx::SKColor below = PixelAt(*target.surface, 5, 22 + 10);
        EXPECT_EQ(below.Alpha() == 0, clip);
        EXPECT_EQ(layer->ContainsPoint(false, {5, 30}, 0), !clip);
        EXPECT_TRUE(layer->ContainsPoint(false, {5, 10}, 0));
    }
}

TEST(TextLayerDrawingTest, AFilledTextDrawsItsOutlineOnceBuilt) {
    TestThreadQueue queue;
    auto layer = MakeText("HI", 20);
    layer->Style().AddFill(std::make_shared<VazFill>(gfx::SKColor(0xFF0000FFu)));
    DrawTarget target;
    const Ops outlined{"PathFills", "InnerShadows", "PathBorders"};
    // the first draw starts the outline and never waits for it: it shows the text only when the worker was
    // done before the draw looked
    ASSERT_EQ(layer->Outline(), nullptr);
    Ops first = target.Draw(*layer);
    EXPECT_TRUE(layer->IsOutlinePending() || layer->Outline());
    if (!first.empty()) {
        EXPECT_EQ(first, outlined);
    }
    ASSERT_TRUE(WaitForOutline(queue, *layer));
    ASSERT_NE(layer->Outline(), nullptr);
    EXPECT_EQ(target.Draw(*layer), outlined);
    // the outline: both glyph rectangles, 14 high above the baseline
    gfx::SKRect bounds = layer->Outline()->Combined()->SkPath().Bounds();
    const float baseline = *layer->FirstBaseline();
    EXPECT_NEAR(bounds.left, 1, 1e-3);
    EXPECT_NEAR(bounds.right, 19, 1e-3);
    EXPECT_NEAR(bounds.top, baseline - 14, 1e-3);
    EXPECT_NEAR(bounds.bottom, baseline, 1e-3);
    // and the combined path carries the layer's transform
    layer->SetPos(100, 50);
    gfx::SKRect combined = layer->CombinedPath().SkPath().Bounds();
    EXPECT_NEAR(combined.left, 101, 1e-3);
    EXPECT_NEAR(combined.top, 50 + baseline - 14, 1e-3);
}

TEST(TextLayerDrawingTest, WhileEditedOnlyTheBoxIsOutlinedOnePixelWide) {
    auto layer = MakeText("HI", 20);
    layer->SetUiFlag(UiFlags::IsTextEditing, true);
    DrawTarget target;
    target.context.Zoom = 4;
    EXPECT_TRUE(target.Draw(*layer).empty());
    EXPECT_EQ(target.paint.StrokeColor(), TextLayer::EditingBoxColor);
    EXPECT_FLOAT_EQ(target.paint.StrokeWidth(), 0.25f);
}

TEST(TextLayerDrawingTest, InsideAShapeGroupTheBoxStandsInUntilTheOutlineExists) {
    TestThreadQueue queue;
    auto layer = MakeText("HI", 20);
    layer->SetInsideShapeGroup(true);
    ASSERT_EQ(layer->Outline(), nullptr);
    // the box, unless the outline started by this call was already done
    gfx::SKRect first = layer->ComputeCombinedPath().SkPath().Bounds();
    ASSERT_TRUE(WaitForOutline(queue, *layer));
    ASSERT_NE(layer->Outline(), nullptr);
    gfx::SKRect glyphs = layer->Outline()->Combined()->SkPath().Bounds();
    EXPECT_TRUE(first == gfx::SKRect(0, 0, layer->Width(), layer->Height()) || first == glyphs);
    EXPECT_EQ(layer->ComputeCombinedPath().SkPath().Bounds(), glyphs);
}

TEST(TextLayerDrawingTest, TextFollowsThePathLayerBelowIt) {
    auto page = TestLayer::Make(true);
    auto rect = MakeRect(0, 0, 200, 100);
    auto group = std::make_shared<GroupLayer>(std::weak_ptr<IDoc>{});
    auto text = MakeText("HI", 20);
    text->SetDrawOnPath(true);
    page->Layers().Add(rect);
    page->Layers().Add(text);
    EXPECT_TRUE(text->IsActuallyDrawnOnPath());
    EXPECT_TRUE(text->IsMultiPath());

    text->RefreshAsync(true).Get();
    ASSERT_NE(text->TextDrawing(), nullptr);
    EXPECT_TRUE(text->TextDrawing()->IsOnPath());
    auto outline = text->Outline();
    ASSERT_NE(outline, nullptr);
    // laid along the rectangle's top edge, upright glyphs above it
    gfx::SKRect on = outline->Combined()->SkPath().Bounds();
    EXPECT_NEAR(on.bottom, 0, 0.5);
    EXPECT_NEAR(on.left, 1, 0.5);

    // moved away: a plain text again after its refresh
    text->SetPos(500, 500);
    text->RefreshAsync(true).Get();
    EXPECT_FALSE(text->IsActuallyDrawnOnPath());
    EXPECT_FALSE(text->TextDrawing()->IsOnPath());

    // a group directly below: not on a path
    text->SetPos(0, 0);
    page->Layers().Insert(1, group);
    EXPECT_FALSE(text->IsActuallyDrawnOnPath());
}
