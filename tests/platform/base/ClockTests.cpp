#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/ThreadExecutor.h"

using namespace Ostrel;
using namespace std::chrono_literals;

TEST(ManualClock, DelaysCompleteOnlyWhenAdvancedAndInTimeOrder) {
    ManualClock clock;
    std::vector<int> order;
    std::vector<Task<>> delays;
    for (auto [ms, id] : {std::pair{30, 3}, std::pair{10, 1}, std::pair{20, 2}, std::pair{10, 11}}) {
        auto delay = clock.Delay(std::chrono::milliseconds(ms));
        delay.OnCompleted([&order, id] { order.push_back(id); });
        delays.push_back(delay);
    }
    EXPECT_TRUE(clock.Delay(0ms).IsCompleted());
    clock.Advance(9ms);
    EXPECT_TRUE(order.empty());
    clock.Advance(11ms);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
    EXPECT_FALSE(delays[0].IsCompleted());
    clock.Advance(10ms);
    EXPECT_EQ(order, (std::vector<int>{1, 11, 2, 3}));
    EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST(ManualClock, CallbacksSeeTheirDueTimeAndChainedOnesRunInTheSameAdvance) {
    auto start = IClock::TimePoint(1h);
    ManualClock clock(start);
    std::vector<std::chrono::milliseconds> seen;
    clock.Schedule(start + 5ms, [&] {
        seen.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - start));
        clock.ScheduleAfter(
            5ms, [&] { seen.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - start)); });
    });
    auto utcBefore = clock.UtcNow();
    clock.Advance(1s);
    EXPECT_EQ(seen, (std::vector<std::chrono::milliseconds>{5ms, 10ms}));
    EXPECT_EQ(clock.Now(), start + 1s);
    EXPECT_EQ(clock.UtcNow() - utcBefore, 1s);
    EXPECT_THROW(clock.SetNow(start), ArgumentException);
}

TEST(ManualClock, CancellationEndsADelay) {
    ManualClock clock;
    CancellationTokenSource cts;
    auto delay = clock.Delay(1min, cts.Token());
    auto awaited = [](Task<> d) -> Task<std::string> {
        try {
            co_await d;
        } catch (const OperationCanceledException&) {
            co_return "canceled";
        }
        co_return "elapsed";
    }(delay);
    cts.Cancel();
    EXPECT_TRUE(delay.IsCanceled());
    EXPECT_EQ(awaited.Get(), "canceled");
    EXPECT_EQ(clock.PendingCount(), 0u); // the timer went with it
    EXPECT_TRUE(clock.Delay(1min, cts.Token()).IsCanceled());
}

// A clock that goes away ends the delays still waiting on it (their awaiters finish, nothing stays suspended),
// drops plain callbacks with their captures, and leaves delays already over as they were.
TEST(ManualClock, DestroyingItCancelsPendingDelays) {
    auto captured = std::make_shared<int>(0);
    Task<> elapsed, waiting;
    Task<std::string> awaited;
    {
        ManualClock clock;
        elapsed = clock.Delay(1ms);
        waiting = clock.Delay(1min);
        awaited = [](Task<> d) -> Task<std::string> {
            try {
                co_await d;
            } catch (const OperationCanceledException&) {
                co_return "canceled";
            }
            co_return "elapsed";
        }(waiting);
        bool ran = false;
        clock.ScheduleAfter(1h, [captured, &ran] { ran = true; });
        clock.Advance(1ms);
        EXPECT_FALSE(ran);
    }
    EXPECT_TRUE(elapsed.IsCompletedSuccessfully());
    EXPECT_TRUE(waiting.IsCanceled());
    ASSERT_TRUE(awaited.IsCompleted());
    EXPECT_EQ(awaited.Get(), "canceled");
    EXPECT_EQ(captured.use_count(), 1);
}

TEST(ManualClock, CancelAfterFiresWithTheClock) {
    ManualClock clock;
    CancellationTokenSource cts;
    cts.CancelAfter(100ms, clock);
    cts.CancelAfter(200ms, clock); // replaces the first
    clock.Advance(150ms);
    EXPECT_FALSE(cts.IsCancellationRequested());
    clock.Advance(50ms);
    EXPECT_TRUE(cts.IsCancellationRequested());
}

TEST(TimerHandle, CancelWinsOnlyBeforeTheCallbackRuns) {
    ManualClock clock;
    int fired = 0;
    auto a = clock.ScheduleAfter(1ms, [&] { ++fired; });
    auto b = clock.ScheduleAfter(1ms, [&] { ++fired; });
    EXPECT_TRUE(a.Cancel());
    EXPECT_FALSE(a.Cancel());
    clock.Advance(1ms);
    EXPECT_FALSE(b.Cancel());
    EXPECT_EQ(fired, 1);
}

TEST(SystemClock, DelayResumesOnTheAwaitersExecutor) {
    ThreadExecutor thread("delay-test");
    auto body = [&]() -> Task<bool> {
        co_await SystemClock::Instance().Delay(1ms);
        co_return thread.IsCurrent();
    };
    EXPECT_TRUE(RunAsync(thread, body).Get());
    CancellationTokenSource cts;
    auto longDelay = SystemClock::Instance().Delay(1h, cts.Token());
    cts.CancelAfter(1ms);
    EXPECT_THROW(longDelay.Get(), OperationCanceledException);
}
