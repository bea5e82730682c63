#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/SKCanvas.h"
#include "gfx/SKSurface.h"
#include "model/RenderConfig.h"
#include "platform/base/Exceptions.h"
#include "render/ViewPort.h"
#include "render/pipe/RenderPipe.h"
#include "render/renderer/RenderExtensions.h"

using namespace Ostrel;
using namespace Ostrel::Rendering;
using namespace std::chrono_literals;

namespace {

// A pipe whose drains the test asks for, on the render thread.
struct PipeFixture {
    RenderPipe pipe{nullptr, false};
    std::vector<std::string> log;
    int unhandled = 0;
    Subscription subscription =
        pipe.UnhandledException().Subscribe([this](IPipe&, std::exception_ptr) { ++unhandled; });

    void Tick(std::shared_ptr<GpuContext> frame = nullptr) {
        RunAsync(pipe.RenderThread(), [this, frame] { pipe.RenderHook(frame); }).Wait();
    }
};

class CountingContext final : public GpuContext {
public:
    explicit CountingContext(std::atomic<int>& disposed) : m_disposed(disposed) {}
    void Dispose() override { ++m_disposed; }

private:
    std::atomic<int>& m_disposed;
};

} // namespace

TEST(RenderPipeTests, ActionsRunInOrderAtTheNextDrainAndThoseTheyAddRunInTheSameDrain) {
    PipeFixture f;
    f.pipe.Add([&] { f.log.push_back("first"); });
    f.pipe.Push([&] {
        f.log.push_back("pushed");
        f.pipe.Add([&] { f.log.push_back("added while draining"); });
        f.pipe.Push([&] { f.log.push_back("pushed inline"); }); // on the render thread: at once
    });
    EXPECT_TRUE(f.log.empty());
    f.Tick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"first", "pushed", "pushed inline", "added while draining"}));
}

TEST(RenderPipeTests, ActionsFromManyThreadsKeepEachThreadsOrder) {
    PipeFixture f;
    std::vector<std::vector<int>> seen(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) f.pipe.Add([&, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    for (auto& t : threads) t.join();
    f.Tick();
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), 500u);
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(RenderPipeTests, AFailingActionIsReportedOnceAndTheNextStillRuns) {
    PipeFixture f;
    f.pipe.Add([] { throw InvalidOperationException("broken"); });
    f.pipe.Add([&] { f.log.push_back("next"); });
    f.Tick();
    EXPECT_EQ(f.unhandled, 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"next"});
}

TEST(RenderPipeTests, InvokeAsyncWaitsForTheDrainAndCarriesFailuresInItsTask) {
    PipeFixture f;
    auto value = f.pipe.InvokeAsync([] { return 42; });
    auto failing = f.pipe.InvokeAsync([] { throw InvalidOperationException("no"); });
    EXPECT_FALSE(value.Wait(50ms));
    f.Tick();
    EXPECT_EQ(value.Get(), 42);
    EXPECT_THROW(failing.Get(), InvalidOperationException);
    EXPECT_EQ(f.unhandled, 0);
}

TEST(RenderPipeTests, AnAsynchronousFunctionOnTheRenderThreadEndsWithItsOwnTask) {
    PipeFixture f;
    TaskCompletionSource<int> inner;
    std::optional<Task<int>> outer;
    f.pipe.Add([&] { outer = f.pipe.InvokeAsync([&]() -> Task<int> { return inner.Task(); }); });
    f.Tick();
    ASSERT_TRUE(outer);
    EXPECT_FALSE(outer->IsCompleted());
    inner.SetResult(7);
    EXPECT_TRUE(outer->Wait(5s));
    EXPECT_EQ(outer->Get(), 7);
}

TEST(RenderPipeTests, AnIdleTickTouchesNothing) {
    PipeFixture f;
    auto marker = std::make_shared<GpuContext>();
    bool untouched = false;
    RunAsync(f.pipe.RenderThread(), [&] {
        GL::CurrentContext() = marker;
        IExecutor* before = IExecutor::Current();
        f.pipe.RenderHook(nullptr);
        untouched = GL::CurrentContext() == marker && IExecutor::Current() == before && !f.pipe.CheckAccess();
        GL::CurrentContext().reset();
    }).Wait();
    EXPECT_TRUE(untouched);
}

TEST(RenderPipeTests, WorkNeedingTheGpuGetsALeaseThatIsGivenBackAfterTheDrain) {
    PipeFixture f;
    std::atomic<int> leased{0}, disposed{0};
    GL::SetContextProvider([&] {
        ++leased;
        return std::make_shared<CountingContext>(disposed);
    });
    bool hadContext = false;
    f.pipe.AddNeedingContext([&] { hadContext = GL::CurrentContext() != nullptr; });
    f.Tick();
    EXPECT_TRUE(hadContext);
    EXPECT_EQ(leased, 1);
    EXPECT_EQ(disposed, 1);

    // Within a drawn frame the frame's context serves: no lease, and the frame's context is not disposed.
    auto frame = std::make_shared<CountingContext>(disposed);
    f.pipe.AddNeedingContext([&] { hadContext = GL::CurrentContext() == frame; });
    f.Tick(frame);
    EXPECT_TRUE(hadContext);
    EXPECT_EQ(leased, 1);
    EXPECT_EQ(disposed, 1);
    GL::SetContextProvider(nullptr);
    RunAsync(f.pipe.RenderThread(), [] { GL::CurrentContext().reset(); }).Wait();
}

TEST(RenderPipeTests, AFrameDrainsThenDrawsWithTheViewTransform) {
    struct Service final : IFrameRenderService {
        std::vector<std::string>* log;
        gfx::SKMatrix seen;
        void RenderFrame(gfx::SKCanvas& canvas, ViewPort&) override {
            seen = canvas.TotalMatrix();
            log->push_back("frame");
            throw InvalidOperationException("draw failed");
        }
    };
    auto service = std::make_shared<Service>();
    RenderPipe pipe(service, false);
    std::vector<std::string> log;
    service->log = &log;
    int unhandled = 0;
    auto sub = pipe.UnhandledException().Subscribe([&](IPipe&, std::exception_ptr) { ++unhandled; });
    pipe.Add([&] { log.push_back("mutation"); });
    ViewPort viewport(gfx::SKRectI(10, 20, 110, 120), 100, 100, 2);
    viewport.SetZoom(gfx::SKPoint{0, 0}, false, 1.5f);
    auto surface = gfx::SKSurface::Create(gfx::SKImageInfo(100, 100));
    RunAsync(pipe.RenderThread(), [&] { pipe.RenderFrame(nullptr, *surface->Canvas(), viewport); }).Wait();
    EXPECT_EQ(log, (std::vector<std::string>{"mutation", "frame"}));
    EXPECT_FLOAT_EQ(service->seen.scaleX, 3);
    EXPECT_FLOAT_EQ(service->seen.transX, viewport.Matrix().transX + 10);
    EXPECT_FLOAT_EQ(service->seen.transY, viewport.Matrix().transY + 20);
    EXPECT_EQ(unhandled, 1);
}

TEST(RenderPipeTests, QueuedWorkAsksForATickByItself) {
    RenderPipe pipe;
    auto task = pipe.InvokeAsync([&] { return pipe.CheckAccess(); });
    ASSERT_TRUE(task.Wait(5s));
    EXPECT_TRUE(task.Get());
}

// The compositor's thread draws frames while the pipe's own thread drains what other threads queue: the two
// never overlap, and every action still runs once.
TEST(RenderPipeTests, FramesOnTheCompositorsThreadNeverOverlapActions) {
    struct Service final : IFrameRenderService {
        std::atomic<int>* inside;
        std::atomic<int> overlaps{0};
        void RenderFrame(gfx::SKCanvas&, ViewPort&) override {
            if (inside->fetch_add(1) != 0) ++overlaps;
            std::this_thread::sleep_for(50us);
            inside->fetch_sub(1);
        }
    };
    std::atomic<int> inside{0}, ran{0}, overlaps{0};
    auto service = std::make_shared<Service>();
    service->inside = &inside;
    RenderPipe pipe(service);
    constexpr int Actions = 2000;
    std::thread producer([&] {
        for (int i = 0; i < Actions; ++i)
            pipe.Add([&] {
                if (inside.fetch_add(1) != 0) ++overlaps;
                ++ran;
                inside.fetch_sub(1);
            });
    });
    ViewPort viewport(gfx::SKRectI(0, 0, 10, 10), 10, 10, 1);
    auto surface = gfx::SKSurface::Create(gfx::SKImageInfo(10, 10));
    std::thread compositor([&] {
        for (int i = 0; i < 200; ++i) pipe.RenderFrame(nullptr, *surface->Canvas(), viewport);
    });
    producer.join();
    compositor.join();
    ASSERT_TRUE(pipe.TickAsync().Wait(5s));
    EXPECT_EQ(ran.load(), Actions);
    EXPECT_EQ(overlaps.load() + service->overlaps.load(), 0);
}

TEST(RenderPipeTests, ASingleThreadedHostRunsEverythingAtOnce) {
    InlineRenderPipe pipe;
    std::vector<int> order;
    pipe.Add([&] { order.push_back(1); });
    pipe.Push([&] { order.push_back(2); });
    EXPECT_EQ(pipe.InvokeAsync([] { return 3; }).Get(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(RenderConfigTests, MemoryTiersAndTheFrameBudget) {
    struct Case {
        double gigabytes;
        int ram, tier;
        std::int64_t budget;
        int side;
    };
    const Case cases[] = {
        {4, 4, 2, 536870912, 4096},      {7.5, 8, 4, 1073741824, 8192},   {7.4, 7, 2, 536870912, 4096},
        {63.4, 63, 4, 1073741824, 8192}, {63.6, 64, 8, 2147483648, 8192}, {128, 128, 8, 2147483648, 8192},
    };
    for (const auto& c : cases) {
        auto t = Vaz::RenderMemoryTier::ForMemory(static_cast<std::uint64_t>(c.gigabytes * 1073741824.0));
        EXPECT_EQ(t.RamGigabytes, c.ram) << c.gigabytes;
        EXPECT_EQ(t.MemoryTier, c.tier) << c.gigabytes;
        EXPECT_EQ(t.CacheBudgetBytes, c.budget) << c.gigabytes;
        EXPECT_EQ(t.GpuResourceLimitBytes, c.budget / 2) << c.gigabytes;
        EXPECT_EQ(t.MaxTextureSide, c.side) << c.gigabytes;
        EXPECT_EQ(t.MaxCachePixels, c.side * c.side) << c.gigabytes;
    }
    EXPECT_GT(Vaz::RenderConfig::MemoryTier(), 0);

    EXPECT_EQ(Vaz::RenderConfig::FrameTimeLimitMs(), 8);
    Vaz::RenderConfig::SetIsProMotion(false);
    EXPECT_EQ(Vaz::RenderConfig::TargetFps(), 60);
    EXPECT_EQ(Vaz::RenderConfig::FrameTimeLimitMs(), 16);
    Vaz::RenderConfig::SetIsProMotion(true);

    EXPECT_EQ(Vaz::RenderConfig::BitmapQuality(), gfx::SKFilterQuality::Low);
    EXPECT_EQ(RenderExtensions::ConvertRadiusToSigma(-3), 0);
    EXPECT_EQ(RenderExtensions::ConvertRadiusToSigma(4), 2);
}
