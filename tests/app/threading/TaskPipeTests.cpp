#include <gtest/gtest.h>

#include "app/threading/TaskPipe.h"
#include "platform/base/Exceptions.h"

#include <thread>

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

// Counts UnhandledException raises for one pipe.
struct FailureLog {
    explicit FailureLog(const TaskPipe& pipe)
        : subscription(TaskPipe::UnhandledException().Subscribe([this, &pipe](TaskPipe* sender, std::exception_ptr e) {
              if (sender != &pipe) return;
              try {
                  std::rethrow_exception(e);
              } catch (const std::exception& ex) {
                  std::lock_guard lock(mutex);
                  messages.push_back(ex.what());
              }
          })) {}
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex);
        return messages;
    }
    std::mutex mutex;
    std::vector<std::string> messages;
    Subscription subscription;
};

} // namespace

TEST(TaskPipe, RunsPushesFromManyThreadsInQueueOrderOneAtATime) {
    TaskPipe pipe;
    constexpr int kThreads = 4, kEach = 500;
    std::atomic<bool> running{false};
    std::atomic<int> overlaps{0};
    std::vector<std::vector<int>> seen(kThreads); // touched by the worker only
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                pipe.Push([&, t, i] {
                    if (running.exchange(true)) ++overlaps;
                    seen[static_cast<std::size_t>(t)].push_back(i);
                    running = false;
                });
        });
    for (auto& p : producers) p.join();
    ASSERT_TRUE(pipe.WaitAsync().Wait(30s));
    EXPECT_EQ(overlaps.load(), 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(TaskPipe, NoPushIsLostWhileTheWorkerGoesIdle) {
    TaskPipe pipe;
    // Each push lands as the worker is about to wait again; a lost wake-up leaves the task pending.
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(pipe.InvokeAsync([] {}).Wait(30s)) << "lost at " << i;
}

TEST(TaskPipe, AnAsyncFunctionHoldsTheNextRecordUntilItsOperationEnds) {
    TaskPipe pipe;
    TaskCompletionSource<> started, gate;
    std::vector<std::string> order;
    auto first = pipe.InvokeAsync([&]() -> Task<> {
        started.SetResult();
        co_await gate.Task();
        order.push_back("async done");
    });
    auto second = pipe.InvokeAsync([&] { order.push_back("next"); });
    ASSERT_TRUE(started.Task().Wait(30s));
    EXPECT_FALSE(pipe.IsEmpty()); // the worker has not taken the next record
    EXPECT_FALSE(second.IsCompleted());
    gate.SetResult();
    ASSERT_TRUE(second.Wait(30s));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(order, (std::vector<std::string>{"async done", "next"}));
}

TEST(TaskPipe, IsEmptyIgnoresTheRunningRecordButWaitAsyncWaitsForIt) {
    TaskPipe pipe;
    ASSERT_TRUE(pipe.WaitAsync().Wait(30s));
    EXPECT_TRUE(pipe.WaitAsync().IsCompleted()); // idle: at once
    TaskCompletionSource<> started, gate;
    pipe.Push([&] {
        started.SetResult();
        gate.Task().Wait();
    });
    ASSERT_TRUE(started.Task().Wait(30s));
    EXPECT_TRUE(pipe.IsEmpty());
    auto idle = pipe.WaitAsync();
    EXPECT_FALSE(idle.IsCompleted());
    gate.SetResult();
    EXPECT_TRUE(idle.Wait(30s));
}

TEST(TaskPipe, FailuresOfPushedActionsAreRaisedAndFailuresOfInvokedOnesAreReturned) {
    TaskPipe pipe;
    FailureLog log(pipe);
    pipe.Push([] { throw IOException("pushed"); });
    pipe.Push([]() -> Task<> {
        throw IOException("pushed async");
        co_return;
    });
    auto invoked = pipe.InvokeAsync([] { throw IOException("invoked"); });
    auto invokedAsync = pipe.InvokeAsync([]() -> Task<> {
        co_await Task<>::CompletedTask();
        throw FormatException("invoked async");
    });
    auto next = pipe.InvokeAsync([] {});
    ASSERT_TRUE(next.Wait(30s));
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_THROW(invoked.Get(), IOException);
    EXPECT_THROW(invokedAsync.Get(), FormatException);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"pushed"});
}

TEST(TaskPipe, DisposeRunsWhatIsQueuedThenFailsLaterWork) {
    auto pipe = std::make_unique<TaskPipe>();
    TaskCompletionSource<> started, gate;
    pipe->Push([&] {
        started.SetResult();
        gate.Task().Wait();
    });
    auto queued = pipe->InvokeAsync([] {});
    ASSERT_TRUE(started.Task().Wait(30s));
    pipe->Dispose();
    EXPECT_TRUE(pipe->IsEmpty()); // even with a record still queued
    EXPECT_TRUE(pipe->WaitAsync().IsCompleted());
    gate.SetResult();
    EXPECT_TRUE(queued.Wait(30s)); // a busy worker still runs what was queued
    EXPECT_TRUE(queued.IsCompletedSuccessfully());

    // Once the worker has ended, later work fails instead of leaving its caller waiting.
    Task<> late;
    for (int i = 0; i < 1000; ++i) {
        late = pipe->InvokeAsync([] {});
        if (!late.Wait(30s) || late.IsFaulted()) break;
    }
    EXPECT_THROW(late.Get(), ObjectDisposedException);
    pipe.reset(); // destroying a disposed pipe does not block
}

TEST(TaskPipe, DisposingAnIdlePipeFailsEveryLaterInvoke) {
    TaskPipe pipe;
    ASSERT_TRUE(pipe.WaitAsync().Wait(30s));
    pipe.Dispose();
    auto afterward = pipe.InvokeAsync([]() -> Task<> { co_return; });
    ASSERT_TRUE(afterward.Wait(30s));
    EXPECT_THROW(afterward.Get(), ObjectDisposedException);
}
