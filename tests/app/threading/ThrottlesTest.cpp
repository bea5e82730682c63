#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/threading/Bottlenecker.h"
#include "app/threading/Dropper.h"
#include "app/threading/Limiter.h"
#include "app/threading/Stopper.h"
#include "app/threading/Waiter.h"
#include "platform/base/Clock.h"

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

// Records which action ran at which millisecond of a manual clock.
class Timeline : public ::testing::Test {
protected:
    ManualClock clock;
    IClock::TimePoint start = clock.Now();
    std::vector<std::pair<std::string, long>> runs;

    long Ms() const {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - start).count());
    }
    std::function<void()> Action(std::string name) {
        return [this, name] { runs.emplace_back(name, Ms()); };
    }
    void At(long ms) { clock.SetNow(start + std::chrono::milliseconds(ms)); }

    using Runs = std::vector<std::pair<std::string, long>>;
};

} // namespace

TEST_F(Timeline, LimiterRunsTheFirstAtOnceAndTheLastHeldAtTheEndOfTheHold) {
    Limiter limiter(&clock);
    limiter.Run(Action("a"), 100);
    At(10);
    limiter.Run(Action("b"), 100);
    At(20);
    limiter.Run(Action("c"), 100);
    At(30);
    limiter.Run(Action("d"), 100);
    At(150);
    limiter.Run(Action("e"), 100);
    At(1000);
    EXPECT_EQ(runs, (Runs{{"a", 0}, {"d", 100}, {"e", 200}}));
}

TEST_F(Timeline, LimiterKeepsTheHoldPeriodOfTheHoldThatEnded) {
    Limiter limiter(&clock);
    limiter.Run(Action("a"), 100);
    At(50);
    limiter.Run(Action("b"), 500); // its own interval is not kept
    At(1000);
    limiter.Run(Action("c"), 10);
    At(1005);
    limiter.Run(Action("d"), 10);
    At(2000);
    EXPECT_EQ(runs, (Runs{{"a", 0}, {"b", 100}, {"c", 1000}, {"d", 1010}}));
}

TEST_F(Timeline, LimiterAndDropperStartNoHoldWhenTheImmediateRunFails) {
    Limiter limiter(&clock);
    EXPECT_THROW(limiter.Run([] { throw std::runtime_error("x"); }, 100), std::runtime_error);
    limiter.Run(Action("a"), 100);

    Dropper dropper(&clock);
    EXPECT_THROW(dropper.Run([] { throw std::runtime_error("x"); }, 100), std::runtime_error);
    dropper.Run(Action("b"), 100);
    EXPECT_EQ(runs, (Runs{{"a", 0}, {"b", 0}}));
}

TEST(Throttles, AHoldStillRunningWhenItsClockGoesFreesWhatItHeld) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> held = captured;
    {
        ManualClock clock;
        Limiter limiter(&clock);
        EXPECT_THROW(limiter.Run([] { throw std::runtime_error("x"); }, 100), std::runtime_error);
        limiter.Run([] {}, 100);
        limiter.Run([captured] {}, 100); // held for the end of the hold, which never comes
        Dropper dropper(&clock);
        EXPECT_THROW(dropper.Run([] { throw std::runtime_error("x"); }, 100), std::runtime_error);
        dropper.Run([] {}, 100);
    }
    captured.reset();
    EXPECT_TRUE(held.expired());
}

TEST_F(Timeline, DropperIgnoresRequestsDuringTheHold) {
    Dropper dropper(&clock);
    dropper.Run(Action("a"), 100);
    At(50);
    dropper.Run(Action("b"), 100);
    At(120);
    dropper.Run(Action("c"), 100);
    At(1000);
    EXPECT_EQ(runs, (Runs{{"a", 0}, {"c", 120}}));
}

TEST_F(Timeline, StopperRunsOnlyTheLastRequestAfterItsDelay) {
    Stopper stopper(&clock);
    stopper.Run(Action("a"), 100);
    At(50);
    stopper.Run(Action("b"), 100);
    At(1000);
    EXPECT_EQ(runs, (Runs{{"b", 150}}));
}

TEST_F(Timeline, WaiterRearmsAndCanBeForced) {
    {
        Waiter waiter(&clock);
        waiter.Run(Action("a"), 500);
        At(100);
        waiter.Run(Action("b"), 500);
        At(2000);
        EXPECT_EQ(runs, (Runs{{"b", 600}}));
    }
    runs.clear();
    start = clock.Now();
    {
        Waiter waiter(&clock);
        waiter.Run(Action("a"), 500);
        At(100);
        waiter.Run(Action("b"), 500);
        At(300);
        waiter.ForceExecute();
        waiter.ForceExecute(); // nothing pending any more
        At(2000);
        EXPECT_EQ(runs, (Runs{{"b", 300}}));
    }
}

TEST(Bottlenecker, MergesRequestsDuringARunIntoOneRunOfTheLatest) {
    Bottlenecker bottlenecker;
    std::vector<std::string> started;
    std::vector<TaskCompletionSource<>> runs;
    runs.reserve(8);
    auto work = [&](std::string name) {
        return [&, name]() -> Task<> {
            started.push_back(name);
            runs.emplace_back();
            return runs.back().Task();
        };
    };

    Task<> r1 = bottlenecker.Invoke(work("R1"));
    Task<> r2 = bottlenecker.Invoke(work("R2"));
    Task<> r3 = bottlenecker.Invoke(work("R3"));
    Task<> r4 = bottlenecker.Invoke(work("R4"));
    EXPECT_EQ(started, (std::vector<std::string>{"R1"}));

    runs[0].SetResult();
    EXPECT_TRUE(r1.IsCompletedSuccessfully());
    EXPECT_FALSE(r2.IsCompleted());
    EXPECT_EQ(started, (std::vector<std::string>{"R1", "R4"}));

    runs[1].SetResult();
    EXPECT_TRUE(r2.IsCompletedSuccessfully());
    EXPECT_TRUE(r3.IsCompletedSuccessfully());
    EXPECT_TRUE(r4.IsCompletedSuccessfully());
    EXPECT_EQ(started, (std::vector<std::string>{"R1", "R4"}));
}

TEST(Bottlenecker, AFailedRunFailsItsCallersButNotLaterRequests) {
    Bottlenecker bottlenecker;
    TaskCompletionSource<> first;
    Task<> failing = bottlenecker.Invoke([&] { return first.Task(); });
    bool secondRan = false;
    Task<> waiting = bottlenecker.Invoke([&]() -> Task<> {
        secondRan = true;
        return Task<>::CompletedTask();
    });

    first.SetException(std::make_exception_ptr(std::runtime_error("run failed")));
    EXPECT_THROW(failing.Get(), std::runtime_error);
    EXPECT_NO_THROW(waiting.Get());
    EXPECT_TRUE(secondRan);

    bool thirdRan = false;
    EXPECT_NO_THROW(bottlenecker
                        .Invoke([&]() -> Task<> {
                            thirdRan = true;
                            return Task<>::CompletedTask();
                        })
                        .Get());
    EXPECT_TRUE(thirdRan);
}

TEST(Bottlenecker, WorkThatThrowsBeforeReturningItsTaskRunsOnceForAllWaitingCallers) {
    Bottlenecker bottlenecker;
    TaskCompletionSource<> first;
    Task<> running = bottlenecker.Invoke([&] { return first.Task(); });
    int calls = 0;
    auto throwing = [&]() -> Task<> {
        ++calls;
        throw std::runtime_error("no task");
    };
    Task<> a = bottlenecker.Invoke(throwing);
    Task<> b = bottlenecker.Invoke(throwing);
    Task<> c = bottlenecker.Invoke(throwing);

    first.SetResult();
    EXPECT_EQ(calls, 1);
    for (Task<>* waiting : {&a, &b, &c}) {
        ASSERT_TRUE(waiting->IsFaulted());
        EXPECT_THROW(waiting->Get(), std::runtime_error);
    }
    EXPECT_NO_THROW(running.Get());
}
