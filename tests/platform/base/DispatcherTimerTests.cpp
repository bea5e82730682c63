// The UI dispatcher's additions: inline Run, Run from other threads above layout and render, yielding,
// and timers on an injectable clock.
#include "platform/base/Clock.h"
#include "platform/base/Dispatcher.h"
#include "platform/base/DispatcherTimer.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Ostrel;
using namespace std::chrono_literals;

TEST(DispatcherRun, RunsInlineOnItsThreadAndFromOthersAboveLayoutAndRenderInCallOrder) {
    Dispatcher dispatcher;
    std::string order;
    // Inline: done before Run returns, and the task is complete.
    auto inline_ = dispatcher.Run([&] { order += 'i'; });
    EXPECT_TRUE(inline_.IsCompleted());
    EXPECT_EQ(order, "i");

    dispatcher.Post([&] { order += 'R'; }, DispatcherPriority::Render);
    dispatcher.Post([&] { order += 'L'; }, DispatcherPriority::Layout);
    dispatcher.Post([&] { order += 'b'; }, DispatcherPriority::Background);
    std::vector<Task<>> tasks;
    std::thread worker([&] {
        for (char c : std::string("123")) tasks.push_back(dispatcher.Run([&order, c] { order += c; }));
    });
    worker.join();
    EXPECT_FALSE(tasks[0].IsCompleted());
    dispatcher.RunPending();
    EXPECT_EQ(order, "i123LRb");
    for (auto& t : tasks) EXPECT_TRUE(t.IsCompleted());

    // An error of a queued action faults its task; an inline one reaches the caller.
    Task<> failing;
    std::thread([&] { failing = dispatcher.Run([] { throw FormatException(); }); }).join();
    dispatcher.RunPending();
    EXPECT_THROW(failing.Get(), FormatException);
    EXPECT_THROW(dispatcher.Run([] { throw FormatException(); }), FormatException);
}

TEST(DispatcherRun, YieldLetsTheWorkQueuedBeforeItRunFirst) {
    Dispatcher dispatcher;
    std::string order;
    auto work = [&]() -> Task<> {
        order += 'a';
        auto yielded = dispatcher.Yield();
        co_await yielded;
        order += 'c';
    };
    dispatcher.Post([&] {
        auto t = work();
        dispatcher.Post([&] { order += 'b'; }, DispatcherPriority::Input);
    });
    for (int i = 0; i < 5; ++i) dispatcher.RunPending();
    EXPECT_EQ(order, "abc");
}

TEST(DispatcherTimer, TicksOnTheDispatchersClockAtItsIntervalUntilStopped) {
    Dispatcher dispatcher;
    ManualClock clock;
    dispatcher.SetClock(clock);
    DispatcherTimer timer(dispatcher);
    timer.SetInterval(100ms);
    int ticks = 0;
    Subscription s = timer.Tick().Subscribe([&] {
        ++ticks;
        if (ticks == 3) timer.Stop();
    });
    auto step = [&](std::chrono::milliseconds by) {
        clock.Advance(by);
        dispatcher.RunPending();
    };
    timer.Start();
    struct Case {
        std::chrono::milliseconds advance;
        int ticks;
    };
    // The next interval starts when a tick has run.
    for (const auto& c : std::vector<Case>{{99ms, 0}, {1ms, 1}, {50ms, 1}, {50ms, 2}, {100ms, 3}, {500ms, 3}}) {
        step(c.advance);
        EXPECT_EQ(ticks, c.ticks) << "after " << c.advance.count() << " ms more";
    }
    EXPECT_FALSE(timer.IsEnabled());

    // Changing the interval of a running timer starts a new interval; destroying it drops a due tick.
    ticks = 0;
    timer.Start();
    step(60ms);
    timer.SetInterval(100ms);
    step(60ms);
    EXPECT_EQ(ticks, 0);
    step(40ms);
    EXPECT_EQ(ticks, 1);
    auto other = std::make_unique<DispatcherTimer>(dispatcher);
    int otherTicks = 0;
    Subscription t = other->Tick().Subscribe([&] { ++otherTicks; });
    other->SetInterval(10ms);
    other->Start();
    clock.Advance(10ms); // due and posted...
    other.reset();       // ...but gone before it runs
    dispatcher.RunPending();
    EXPECT_EQ(otherTicks, 0);
    EXPECT_THROW(timer.SetInterval(-1ms), ArgumentOutOfRangeException);
}

TEST(DispatcherTimer, RunOnceRunsOnceUnlessStopped) {
    Dispatcher ui;
    ManualClock clock;
    ui.SetClock(clock);
    int runs = 0;
    auto once = DispatcherTimer::RunOnce(
        ui, [&] { ++runs; }, 50ms);
    auto cancelled = DispatcherTimer::RunOnce(
        ui, [&] { runs += 100; }, 50ms);
    cancelled->Stop();
    once.reset(); // keeps itself alive until it ran
    clock.Advance(50ms);
    ui.RunPending();
    clock.Advance(50ms);
    ui.RunPending();
    EXPECT_EQ(runs, 1);
}
