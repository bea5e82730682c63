// The raster cache pool: eviction order within the byte budget, hand-back through the layer's slot, closing a
// document; and the renderer drawing unchanged top-level layers from their caches.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "app/threading/Blocker.h"
#include "gfx/SKCanvas.h"
#include "model/IDoc.h"
#include "model/LayersBag.h"
#include "model/RenderConfig.h"
#include "render/ViewPort.h"
#include "render/renderer/BlurEffectCache.h"
#include "render/renderer/BlurPool.h"
#include "render/renderer/RenderCachePool.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;

namespace {

class PoolDoc final : public Vaz::IDoc {
public:
    Vaz::ILayoutService* LayoutService() override { return nullptr; }
    Vaz::IRenderServiceBase* RenderService() override { return nullptr; }
    Vaz::IComponentsService* ComponentsService() override { return nullptr; }
    Vaz::IPrototypingService* PrototypingService() override { return nullptr; }
    Vaz::LayersBag& LayersBag() override { return bag; }
    Blocker& Loading() override { return loading; }

    Vaz::LayersBag bag;
    Blocker loading;
};

// A fresh pool state around each test: the pool is process-wide.
struct PoolFixture : ::testing::Test {
    RenderCachePool& pool = RenderCachePool::Instance();
    void SetUp() override { pool.ClearAll(); }
    void TearDown() override {
        pool.ClearAll();
        pool.SetBudgetBytes(0);
    }

    // A cache in the layer's preview slot, as the renderer keeps it.
    std::shared_ptr<RenderPoolCacheRenderTarget> Keep(const Guid& page, Vaz::Layer& layer, bool half, int slot = 0) {
        auto cache = pool.Rent(page, layer, half, false, layer.Width(), layer.Height());
        layer.SetRenderCache(slot, std::make_unique<NodeCacheSlot>(cache));
        return cache;
    }
};

using RenderCachePoolTest = PoolFixture;

int BlueOf(std::uint32_t argb) { return int(argb & 0xFF); }

} // namespace

TEST_F(RenderCachePoolTest, OtherPagesGoFirstThenHalfSizeCachesButNeverPreviews) {
    const Guid pageA = Guid::NewGuid(), pageB = Guid::NewGuid();
    auto a1 = Shape(0, 0, 400, 400), a2 = Shape(0, 0, 400, 400), b1 = Shape(0, 0, 400, 400);
    auto preview = Keep(pageA, *a1, false); // 40 × 40: 6400 bytes, not low priority
    auto half = Keep(pageA, *a2, true);     // 200 × 200: 160000 bytes
    auto other = Keep(pageB, *b1, false);   // 6400 bytes
    EXPECT_EQ(preview->SizeBytes(), 40 * 4 * 40);
    EXPECT_EQ(pool.TotalBytes(), 6400 + 160000 + 6400);
    EXPECT_EQ(pool.LowPriorityBytes(), 160000);
    pool.SetBudgetBytes(pool.TotalBytes()); // full

    // another page's cache goes first, and the layer's slot lets go of it
    auto a3 = Shape(0, 0, 400, 400);
    Keep(pageA, *a3, false);
    EXPECT_TRUE(other->IsDropped());
    EXPECT_EQ(b1->RenderCache(0), nullptr);
    EXPECT_FALSE(half->IsDropped());
    // then this page's half-size cache
    auto a4 = Shape(0, 0, 400, 400);
    Keep(pageA, *a4, false);
    EXPECT_TRUE(half->IsDropped());
    EXPECT_EQ(a2->RenderCache(0), nullptr);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.TotalBytes(), 3 * 6400);
    EXPECT_EQ(pool.LowPriorityBytes(), 0);
    // never its previews: with nothing else left, a rent goes over budget
    pool.SetBudgetBytes(1);
    EXPECT_FALSE(pool.CanRent());
    auto a5 = Shape(0, 0, 400, 400);
    Keep(pageA, *a5, false);
    EXPECT_FALSE(preview->IsDropped());
    EXPECT_EQ(pool.Count(), 4);

    // a layer that lets go of its cache hands it back
    a1->ClearRenderCache();
    EXPECT_TRUE(preview->IsDropped());
    EXPECT_EQ(pool.Count(), 3);
}

TEST_F(RenderCachePoolTest, ClosingADocumentDropsOnlyItsCaches) {
    auto docA = std::make_shared<PoolDoc>(), docB = std::make_shared<PoolDoc>();
    auto inA = std::make_shared<Vaz::RectangleLayer>(docA);
    auto inB = std::make_shared<Vaz::RectangleLayer>(docB);
    for (auto* layer : {inA.get(), inB.get()}) layer->Resize(Vaz::ResizeReasons::Default, 100, 100);
    const Guid page = Guid::NewGuid();
    Keep(page, *inA, false);
    auto kept = Keep(page, *inB, true);
    pool.Clear(docA.get());
    EXPECT_EQ(inA->RenderCache(0), nullptr);
    EXPECT_FALSE(kept->IsDropped());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.TotalBytes(), 50 * 4 * 50);
    EXPECT_EQ(pool.GetStatusString().find(" for 1 items: "), pool.GetStatusString().find(" for "));
    EXPECT_EQ(pool.GetStatusString().back(), ')');
}

TEST_F(RenderCachePoolTest, CacheSidesKeepWithinThePixelLimit) {
    const double limit = Vaz::RenderConfig::MaxCachePixels();
    EXPECT_EQ(RenderCachePool::GetMaxSize(100, 50, 0.5f), 50);
    EXPECT_EQ(RenderCachePool::GetMaxSize(0.2f, 0.1f, 1), 1);
    EXPECT_EQ(RenderCachePool::GetMaxSize(10000, 10000, 1), int(std::sqrt(limit)));
    if (limit == 16777216) {
        EXPECT_EQ(RenderCachePool::GetMaxSize(10000, 10000, 1), 4096);
    }
}

namespace {

// A page on the canvas's own target, where node caches are built and used.
struct CanvasScene {
    CanvasScene() {
        target->SetFrame(surface.get(), surface->Canvas());
        // long after any edit
        Vaz::RenderConfig::SetLastFrameCacheClear(std::chrono::system_clock::now() - std::chrono::hours(1));
    }
    void Draw(RenderMode mode = RenderMode::Progressive) {
        target->ViewPort().SetRenderMode(mode);
        surface->Canvas()->SetMatrix(target->ViewPort().Matrix());
        renderer.RenderScene(*target, *page, gfx::SKColor(0xFFFFFFFFu), false);
    }
    // A group of n rectangles in a row at (x, y), each 10 × 10.
    std::shared_ptr<Vaz::GroupLayer> Group(float x, float y, int n, std::uint32_t argb = 0xFF2050A0u) {
        auto group = std::make_shared<Vaz::GroupLayer>(std::weak_ptr<Vaz::IDoc>{});
        for (int i = 0; i < n; ++i)
            group->Layers().Add(Shape(x + float(i % 10) * 10, y + float(i / 10) * 10, 10, 10, SolidFill(argb)));
        group->UpdateBounds();
        page->Layers().Add(group);
        return group;
    }
    std::uint32_t At(int x, int y) { return PixelAt(*surface, x, y); }

    std::shared_ptr<gfx::SKSurface> surface = gfx::SKSurface::Create(400, 300);
    std::shared_ptr<MainRenderTarget> target =
        std::make_shared<MainRenderTarget>(std::make_shared<ViewPort>(400.0f, 300.0f, 1.0f));
    Renderer renderer;
    std::shared_ptr<TestPage> page = std::make_shared<TestPage>();
};

} // namespace

TEST_F(RenderCachePoolTest, TopLevelLayersGetPreviewAndDetailCachesByTheirSize) {
    struct Case {
        float zoom;
        int children;
        bool preview, detail;
    };
    const Case cases[] = {
        {1, 25, true, true},       // 26 layers with the group
        {1, 24, true, false},      // 25
        {1, 3, false, false},      // 4: too simple
        {4.01f, 40, false, false}, // too close for caches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        CanvasScene scene;
        scene.target->ViewPort().SetZoom(gfx::SKPoint(0, 0), true, c.zoom);
        auto group = scene.Group(0, 0, c.children);
        scene.Draw();
        EXPECT_EQ(group->RenderCache(0) != nullptr, c.preview);
        EXPECT_EQ(group->RenderCache(1) != nullptr, c.detail);
        EXPECT_EQ(group->RenderCache(2), nullptr);
    }
}

// After an edit, the layers it did not touch come from their caches, and look as they did.
TEST_F(RenderCachePoolTest, AColourChangeRedrawsOnlyTheChangedLayer) {
    CanvasScene scene;
    scene.target->ViewPort().SetZoom(gfx::SKPoint(0, 0), true, 0.25f);
    auto kept = scene.Group(0, 0, 40);
    auto changed = scene.Group(200, 0, 40);
    scene.Draw();
    ASSERT_NE(kept->RenderCache(1), nullptr);
    ASSERT_NE(changed->RenderCache(1), nullptr);
    const std::uint32_t before = scene.At(11, 5);

    auto rectangle = std::dynamic_pointer_cast<Vaz::RectangleLayer>(changed->Layers().At(0));
    rectangle->Style().Fills()[0]->SetColor(gfx::SKColor(0xFFDC2626u));
    rectangle->SetDirty();
    scene.renderer.ClearFrameCache(); // what an edit's refresh does
    EXPECT_EQ(changed->RenderCache(1), nullptr);
    scene.Draw();
    EXPECT_EQ(scene.renderer.LastScene().TopLevelFromCache, 1);
    EXPECT_EQ(scene.renderer.LastScene().TopLevelDrawn, 1);
    EXPECT_EQ(changed->RenderCache(0), nullptr); // no cache is built right after an edit
    EXPECT_EQ(scene.At(11, 5), before);
    EXPECT_EQ(before, 0xFF2050A0u);
    EXPECT_EQ(scene.At(51, 1), 0xFFDC2626u);
}

namespace {

std::shared_ptr<Vaz::RectangleLayer> Blurred(float x, float y, float w, float h, BlurType type, float radius) {
    auto layer = Shape(x, y, w, h, SolidFill(0xFF000000u));
    auto& blur = layer->Style().Blur();
    blur.SetType(type);
    blur.SetRadius(radius);
    blur.SetIsEnabled(true);
    return layer;
}

} // namespace

// A Gaussian blur is rendered once into an effect cache padded by 1.5 × the radius, drawn in place of the layer;
// a background blur keeps no image. Both look blurred: soft across the edge, solid well inside.
TEST_F(RenderCachePoolTest, ABlurIsRenderedOnceAndDrawnFromItsEffectCache) {
    CacheRenderTarget target(0, 200, 100, 1);
    Renderer renderer;
    auto page = std::make_shared<TestPage>();
    auto blurred = Blurred(20, 20, 60, 60, BlurType::Gaussian, 10);
    page->Layers().Add(blurred);
    target.Canvas()->SetMatrix(target.ViewPort().Matrix());
    renderer.RenderScene(target, *page, gfx::SKColor(0xFFFFFFFFu), false);

    auto* cache = dynamic_cast<BlurEffectCache*>(blurred->EffectsCache());
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(blurred->HasLayoutFlag(Vaz::LayoutFlags::EffectsCacheReady));
    EXPECT_TRUE(cache->HasImage());
    EXPECT_FLOAT_EQ(cache->Padding(), 15);
    const gfx::SKRect area = BlurEffectCache::DrawingCacheBounds(*blurred);
    EXPECT_EQ(cache->CacheWidth(), int(std::ceil(area.Width() + 30)));
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.EffectBytes(), pool.TotalBytes());

    auto grey = [&](int x, int y) { return BlueOf(PixelAt(*target.Surface(), x, y)); };
    EXPECT_LT(grey(50, 50), 10); // solid inside
    EXPECT_GT(grey(20, 50), 60); // soft across the edge
    EXPECT_LT(grey(20, 50), 200);
    EXPECT_GT(grey(12, 50), grey(20, 50));                       // fading outward
    EXPECT_EQ(PixelAt(*target.Surface(), 150, 50), 0xFFFFFFFFu); // nothing far away

    // the same frame again reuses the image; a released layer gives it back to the pool
    renderer.RenderScene(target, *page, gfx::SKColor(0xFFFFFFFFu), false);
    EXPECT_EQ(blurred->EffectsCache(), cache);
    blurred->ClearRenderCache();
    EXPECT_EQ(blurred->EffectsCache(), nullptr);
    EXPECT_EQ(pool.Count(), 0);

    // a background blur has nothing to cache
    auto background = Blurred(0, 0, 10, 10, BlurType::Background, 4);
    page->Layers().Add(background);
    renderer.RenderScene(target, *page, gfx::SKColor(0xFFFFFFFFu), false);
    auto* live = dynamic_cast<BlurEffectCache*>(background->EffectsCache());
    ASSERT_NE(live, nullptr);
    EXPECT_FALSE(live->HasImage());
}

TEST(BlurPoolTest, FiltersAreSharedBySigmaAndTrimmedToTen) {
    const auto first = BlurPool::Get(1.5f);
    EXPECT_EQ(BlurPool::Get(1.5f), first);
    for (int i = 0; i < 12; ++i) BlurPool::Get(100.0f + float(i));
    EXPECT_GE(BlurPool::Count(), 12u);
    BlurPool::Trim();
    EXPECT_EQ(BlurPool::Count(), 10u);
    EXPECT_NE(BlurPool::Get(111.0f), nullptr);
}
