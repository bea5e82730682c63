#include <gtest/gtest.h>

#include <optional>

#include "RenderTestSupport.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKImage.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"
#include "model/ILayersCollection.h"
#include "model/SliceLayer.h"
#include "render/snapshot/SnapshotService.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

namespace {

std::uint32_t ImagePixel(const gfx::SKImage& image, int x, int y) {
    gfx::SKImageInfo info(1, 1, gfx::SKColorType::Bgra8888, gfx::SKAlphaType::Unpremul);
    std::uint32_t pixel = 0;
    image.ReadPixels(info, &pixel, 4, x, y);
    return pixel;
}

} // namespace

// Snapshots at scale 2: the area is the layers' union, each side rounded to one decimal, times the scale,
// rounded up; an area with a side below 0.1 gives no image.
TEST(SnapshotService, SnapshotsAtScale2) {
    struct Case {
        float width;
        float height;
        std::optional<gfx::SKSizeI> size;
    };
    const Case cases[] = {
        {100.04f, 50, gfx::SKSizeI(200, 100)},
        {100.06f, 50, gfx::SKSizeI(201, 100)}, // 100.1 × 2 = 200.2
        {10, 10, gfx::SKSizeI(20, 20)},
        {0.5f, 0.5f, gfx::SKSizeI(1, 1)},
        {10, 0.05f, std::nullopt},
        {0.05f, 10, std::nullopt},
    };
    SnapshotService service;
    Vaz::SnapshotSettings settings;
    settings.Scale = 2;
    settings.BoundsType = Vaz::BoundsType::Bounds;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        auto page = std::make_shared<TestPage>();
        auto rect = Shape(30, 40, c.width, c.height, SolidFill(0xFFFF0000u));
        page->Layers().Add(rect);
        auto image = service.GetSnapshot(*rect, settings);
        if (!c.size) {
            EXPECT_FALSE(image);
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), c.size->width);
        EXPECT_EQ(image->Height(), c.size->height);
    }
}

TEST(SnapshotService, LayersAreFittedIntoTheImageOverTheBackground) {
    auto page = std::make_shared<TestPage>();
    auto red = Shape(-20, 30, 10, 10, SolidFill(0xFFFF0000u));
    auto blue = Shape(0, 30, 10, 10, SolidFill(0xFF0000FFu));
    page->Layers().AddRange({red, blue});
    SnapshotService service;
    Vaz::SnapshotSettings settings;
    settings.Scale = 2;
    settings.BoundsType = Vaz::BoundsType::Bounds;
    settings.Background = gfx::SKColor(0xFFFFFFFFu);
    Vaz::Layer* layers[] = {red.get(), blue.get()};
    auto image = service.GetSnapshot(layers, settings);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 60);
    EXPECT_EQ(image->Height(), 20);
    EXPECT_EQ(ImagePixel(*image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(*image, 19, 19), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(*image, 30, 10), 0xFFFFFFFFu);
    EXPECT_EQ(ImagePixel(*image, 59, 19), 0xFF0000FFu);

    // The size limit scales the whole image down, keeping its proportions.
    settings.MaxSize = 30;
    image = service.GetSnapshot(layers, settings);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 10);
    EXPECT_EQ(ImagePixel(*image, 2, 5), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(*image, 28, 5), 0xFF0000FFu);
}

TEST(SnapshotService, TrimCutsToTheLastNonTransparentColumnAndRow) {
    auto surface = gfx::SKSurface::Create(8, 6);
    surface->Canvas()->Clear(gfx::SKColor(0));
    auto empty = surface->Snapshot();
    EXPECT_EQ(SnapshotService::Trim(empty), empty);

    gfx::SKPaint paint;
    paint.SetColor(gfx::SKColor(0xFF00FF00u));
    surface->Canvas()->DrawRect(2, 1, 4, 3, paint);
    // A single translucent pixel still counts as content.
    paint.SetColor(gfx::SKColor(0x0A000000u));
    surface->Canvas()->DrawRect(6, 3, 1, 1, paint);
    auto trimmed = SnapshotService::Trim(surface->Snapshot());
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->Width(), 5);
    EXPECT_EQ(trimmed->Height(), 3);
    EXPECT_EQ(ImagePixel(*trimmed, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(ImagePixel(*trimmed, 3, 2), 0xFF00FF00u);
    EXPECT_NE(ImagePixel(*trimmed, 4, 2), 0u);
    EXPECT_EQ(ImagePixel(*trimmed, 4, 0), 0u);
    EXPECT_EQ(SnapshotService::Trim(nullptr), nullptr);
}

// Layers that all ask for trimming are cut to what they draw; a layer that draws nothing is not cut at all.
TEST(SnapshotService, TrimmedSnapshots) {
    auto page = std::make_shared<TestPage>();
    auto shown = Shape(0, 0, 10, 10, SolidFill(0xFFFF0000u));
    auto clear = Shape(40, 0, 10, 10, SolidFill(0x00000000u));
    page->Layers().AddRange({shown, clear});
    shown->SetLayerFlag(Vaz::LayerFlags::Trim, true);
    clear->SetLayerFlag(Vaz::LayerFlags::Trim, true);
    SnapshotService service;
    Vaz::SnapshotSettings settings;
    settings.Scale = 2;
    settings.BoundsType = Vaz::BoundsType::Bounds;
    Vaz::Layer* both[] = {shown.get(), clear.get()};
    auto image = service.GetSnapshot(both, settings);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 20);

    auto nothing = service.GetSnapshot(*clear, settings);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->Width(), 20);
    EXPECT_EQ(ImagePixel(*nothing, 10, 10) >> 24, 0u);

    // Without trimming on every layer, the background is painted and the area kept.
    clear->SetLayerFlag(Vaz::LayerFlags::Trim, false);
    settings.Background = gfx::SKColor(0xFF000000u);
    image = service.GetSnapshot(both, settings);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 100);
    EXPECT_EQ(ImagePixel(*image, 60, 10), 0xFF000000u);
}

// A lone slice shows everything under it (its parent's children) within its area, over its own background
// when it has one; its trim option decides the trimming.
TEST(SnapshotService, SlicesShowWhatLiesUnderThem) {
    struct Case {
        const char* what;
        bool background;
        bool trim;
        int height;
        std::uint32_t empty; // the pixel where nothing is drawn (only its alpha when transparent)
    };
    const Case cases[] = {
        {"plain", false, false, 20, 0},
        {"background", true, false, 20, 0xFF00FF00u},
        {"background and trimming: nothing to trim", true, true, 20, 0xFF00FF00u},
        {"trimming", false, true, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = std::make_shared<TestPage>();
        auto red = Shape(0, 0, 10, 10, SolidFill(0xFFFF0000u));
        auto blue = Shape(20, 0, 10, 10, SolidFill(0xFF0000FFu));
        auto slice = std::make_shared<Vaz::SliceLayer>(std::weak_ptr<Vaz::IDoc>{});
        slice->Resize(Vaz::ResizeReasons::Default, 20, 20);
        slice->SetPos(5, 0);
        slice->SetLayerFlag(Vaz::LayerFlags::HasBackground, c.background);
        slice->SetBackgroundColor(gfx::SKColor(0xFF00FF00u));
        slice->SetLayerFlag(Vaz::LayerFlags::Trim, c.trim);
        page->Layers().AddRange({red, slice, blue});
        SnapshotService service;
        Vaz::SnapshotSettings settings;
        settings.BoundsType = Vaz::BoundsType::Bounds;
        auto image = service.GetSnapshot(*slice, settings);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 20);
        EXPECT_EQ(image->Height(), c.height);
        EXPECT_EQ(ImagePixel(*image, 2, 5), 0xFFFF0000u);
        auto shown = [&](int x, int y) {
            std::uint32_t pixel = ImagePixel(*image, x, y);
            return c.empty ? pixel : pixel >> 24;
        };
        EXPECT_EQ(shown(10, 5), c.empty);
        EXPECT_EQ(ImagePixel(*image, 17, 5), 0xFF0000FFu);
        if (c.height > 10) {
            EXPECT_EQ(shown(10, 15), c.empty);
        }
    }
}
