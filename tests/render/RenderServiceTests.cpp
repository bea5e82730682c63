#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "RenderTestSupport.h"
#include "gfx/SKCanvas.h"
#include "model/RenderConfig.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "render/ViewPort.h"
#include "render/canvas/RenderService.h"
#include "render/renderer/RenderContext.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace Ostrel::Rendering::Testing;
using namespace std::chrono_literals;

namespace {

// A rectangle that takes 3 ms of the frame clock to draw, and can fail.
class SlowRectangle final : public Vaz::RectangleLayer {
public:
    using RectangleLayer::RectangleLayer;
    static inline std::chrono::steady_clock::time_point s_now{};
    std::function<void()> onDraw;
    bool fail = false;

    void Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, Vaz::IDrawingSession& session,
              const Vaz::RenderContext& context) override {
        s_now += 3ms;
        if (onDraw) onDraw();
        if (fail) throw std::runtime_error("drawing failed");
        RectangleLayer::Draw(canvas, paint, session, context);
    }
};

// The render service over a 200 × 150 canvas showing a page of `layers` slow rectangles.
struct ServiceFixture {
    explicit ServiceFixture(int layers = 25) {
        RenderContext::SetClock([] { return SlowRectangle::s_now; });
        for (int i = 0; i < layers; ++i) {
            auto layer = Shape<SlowRectangle>(float(i % 5) * 12, float(i / 5) * 10, 10, 8, SolidFill(0xFF3366CCu));
            slow.push_back(layer);
            document->Page->Layers().Add(layer);
        }
        service.SetDocument(document);
        target->SetFrame(surface.get(), surface->Canvas());
        service.SetRenderTarget(target);
        refreshes = 0;
        subscription = service.Refreshed().Subscribe([this] { ++refreshes; });
    }
    ~ServiceFixture() { RenderContext::SetClock(nullptr); }

    void Frame() {
        surface->Canvas()->SetMatrix(target->ViewPort().Matrix());
        service.RenderFrame();
    }
    bool CacheClearedBy(const std::function<void()>& action) {
        const auto before = Vaz::RenderConfig::LastFrameCacheClear();
        action();
        return Vaz::RenderConfig::LastFrameCacheClear() != before;
    }

    ManualClock clock;
    std::shared_ptr<Renderer> renderer = std::make_shared<Renderer>();
    RenderService service{renderer, nullptr, &clock};
    std::shared_ptr<TestDocument> document = std::make_shared<TestDocument>();
    std::shared_ptr<gfx::SKSurface> surface = gfx::SKSurface::Create(200, 150);
    std::shared_ptr<MainRenderTarget> target =
        std::make_shared<MainRenderTarget>(std::make_shared<ViewPort>(200.0f, 150.0f, 1.0f));
    std::vector<std::shared_ptr<SlowRectangle>> slow;
    int refreshes = 0;
    Subscription subscription;
};

} // namespace

TEST(RenderServiceTest, RefreshLevelsPickTheRenderModeAndWhetherTheFrameCacheIsCleared) {
    struct Case {
        int level;
        RenderMode mode;
        bool clears;
    };
    const Case cases[] = {
        {1, RenderMode::Normal, false},      {2, RenderMode::Normal, false},       {3, RenderMode::Navigation, false},
        {4, RenderMode::Progressive, true},  {5, RenderMode::Progressive, true},   {6, RenderMode::Progressive, true},
        {7, RenderMode::Progressive, false}, {8, RenderMode::Progressive, true},   {9, RenderMode::Progressive, true},
        {10, RenderMode::Progressive, true}, {11, RenderMode::Progressive, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ServiceFixture f;
        f.service.Refresh(10);
        f.Frame(); // a complete frame of a page of 25 layers is kept
        ASSERT_TRUE(f.renderer->Frame().HasImage());
        f.service.Refresh(c.level);
        EXPECT_EQ(f.CacheClearedBy([&] { f.Frame(); }), c.clears);
        EXPECT_EQ(f.target->ViewPort().RenderMode(), c.mode);
        EXPECT_EQ(f.service.PendingLevel(), 0);
        EXPECT_EQ(RenderService::RenderModeOf(c.level), c.mode);
    }
}

TEST(RenderServiceTest, RefreshOnlyRaisesThePendingLevelAndRefusesLevelsOutOfRange) {
    ServiceFixture f;
    f.Frame();
    f.service.Refresh(5);
    f.service.Refresh(2);
    EXPECT_EQ(f.service.PendingLevel(), 5);
    for (int bad : {12, 200, -1}) {
        EXPECT_THROW(f.service.Refresh(bad), ArgumentOutOfRangeException) << bad;
        EXPECT_EQ(f.service.PendingLevel(), 5);
    }
    // The next frame is drawn as usual.
    f.Frame();
    EXPECT_EQ(f.service.PendingLevel(), 0);
}

TEST(RenderServiceTest, AFailingFrameClearsTheRenderingFlagSoLaterRefreshesStillAskForFrames) {
    ServiceFixture f(3);
    f.slow[1]->fail = true;
    f.service.Refresh(5);
    EXPECT_THROW(f.Frame(), std::runtime_error);
    EXPECT_FALSE(f.service.IsRendering());
    const int before = f.refreshes;
    f.service.Refresh(2);
    EXPECT_EQ(f.refreshes, before + 1);
    f.slow[1]->fail = false;
    f.Frame();
    EXPECT_EQ(f.service.PendingLevel(), 0);
}

TEST(RenderServiceTest, APartialFrameKeepsTheLevelWithoutAskingForFramesWithoutEnd) {
    ServiceFixture f(3);
    f.Frame();
    f.service.Refresh(5);
    f.service.SetPartialFrame(true);
    const int before = f.refreshes;
    f.Frame();
    EXPECT_EQ(f.service.PendingLevel(), 5);
    EXPECT_EQ(f.target->ViewPort().RenderMode(), RenderMode::Normal);
    // Nothing asks for the next frame: the chain of animation frames ends.
    EXPECT_EQ(f.refreshes, before);
    EXPECT_FALSE(f.service.IsRenderRequired());
    // A new request does, and the first whole frame draws the kept level.
    f.service.Refresh(2);
    EXPECT_TRUE(f.service.IsRenderRequired());
    f.service.SetPartialFrame(false);
    EXPECT_TRUE(f.CacheClearedBy([&] { f.Frame(); }) || !f.renderer->Frame().HasImage());
    EXPECT_EQ(f.target->ViewPort().RenderMode(), RenderMode::Progressive);
    EXPECT_EQ(f.service.PendingLevel(), 0);
}

TEST(RenderServiceTest, ALoadingDocumentRequiresNoFrameAndKeepsItsLevel) {
    ServiceFixture f(3);
    f.service.Refresh(10);
    {
        auto block = f.document->LoadingBlocker.Block();
        EXPECT_TRUE(f.service.BlockRender());
        EXPECT_FALSE(f.service.IsRenderRequired());
        f.Frame();
        EXPECT_EQ(f.service.PendingLevel(), 10);
        EXPECT_EQ(PixelAt(*f.surface, 5, 5), 0xFFFFFFFFu); // the background only
    }
    EXPECT_TRUE(f.service.IsRenderRequired());
    f.Frame();
    EXPECT_EQ(PixelAt(*f.surface, 5, 5), 0xFF3366CCu);
}

TEST(RenderServiceTest, NavigationFramesAreFollowedByOneProgressiveFrameOnceTheButtonIsUp) {
    // Table: the frames of a pan and what follows.
    ServiceFixture f(3);
    bool pressed = true;
    f.service.SetIsPointerPressed([&] { return pressed; });
    f.Frame();
    f.target->ViewPort().ChangePan(10, 0); // an interactive view change: level 3
    EXPECT_EQ(f.service.PendingLevel(), 3);
    f.Frame();
    EXPECT_EQ(f.target->ViewPort().RenderMode(), RenderMode::Navigation);
    f.clock.Advance(99ms);
    EXPECT_EQ(f.service.PendingLevel(), 0);
    f.clock.Advance(1ms); // due, but the button is held
    EXPECT_EQ(f.service.PendingLevel(), 0);
    pressed = false;
    f.clock.Advance(100ms);
    EXPECT_EQ(f.service.PendingLevel(), 11);
    EXPECT_FALSE(f.CacheClearedBy([&] { f.Frame(); }));
    EXPECT_EQ(f.target->ViewPort().RenderMode(), RenderMode::Progressive);
    f.clock.Advance(1s); // nothing more is armed
    EXPECT_EQ(f.service.PendingLevel(), 0);
}

TEST(RenderServiceTest, TheFrameBudgetDrawsFewerThanAllOfTenSlowLayersAndAsksForAnotherFrame) {
    // Table: (mode, another frame requested, zoom) → all ten top-level layers drawn?
    struct Case {
        int level;
        bool requestDuringFrame;
        float zoom;
        bool allDrawn;
    };
    const Case cases[] = {
        {3, true, 1.0f, false}, // navigating with a frame pending: the budget stops the frame
        {3, false, 1.0f, true}, // no other frame pending: the frame completes
        {3, true, 2.0f, true},  // zoomed in beyond one pixel per unit: no budget
        {10, true, 1.0f, true}, // progressive without a cache built: no budget
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.requestDuringFrame << " " << c.zoom);
        ServiceFixture f(10);
        f.target->ViewPort().SetZoom(gfx::SKPoint(0, 0), false, c.zoom);
        f.Frame();
        if (c.requestDuringFrame) f.slow[0]->onDraw = [&] { f.service.Refresh(3); };
        f.service.Refresh(c.level);
        const int before = f.refreshes;
        f.Frame();
        const auto& scene = f.renderer->LastScene();
        EXPECT_EQ(scene.TopLevelDrawn == 10, c.allDrawn) << scene.TopLevelDrawn;
        EXPECT_EQ(scene.Cancelled, !c.allDrawn);
        if (!c.allDrawn) {
            EXPECT_GE(scene.TopLevelDrawn, 3); // 3 ms a layer, 8 ms budget
            EXPECT_LT(scene.TopLevelDrawn, 10);
        }
        // A request made during the frame asks for the next one at its end.
        EXPECT_EQ(f.refreshes - before, c.requestDuringFrame ? 1 : 0);
    }
}

TEST(RenderServiceTest, WithoutADocumentOrTargetNothingIsDrawnAndTheLevelStays) {
    ManualClock clock;
    RenderService service(std::make_shared<Renderer>(), nullptr, &clock);
    service.Refresh(4);
    EXPECT_FALSE(service.IsRenderRequired());
    service.RenderFrame();
    EXPECT_EQ(service.PendingLevel(), 4);
}
