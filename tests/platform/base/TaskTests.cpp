#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Task.h"
#include "platform/base/ThreadExecutor.h"
#include "platform/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

Task<int> AddOne(Task<int> input) { co_return co_await input + 1; }

Task<> Throws(Task<> before) {
    co_await before;
    throw IOException("disk gone");
}

Task<> Cancels(Task<> before) {
    co_await before;
    throw OperationCanceledException();
}

// Records where the coroutine resumed after awaiting input.
Task<std::thread::id> ResumedOn(Task<> input, IExecutor** executorAfter) {
    co_await input;
    *executorAfter = IExecutor::Current();
    co_return std::this_thread::get_id();
}

Task<> MarkWhenResumed(Task<> input, std::atomic<bool>& resumed) {
    co_await input;
    resumed = true;
}

// Allocations of this thread within the scope are not reported as leaks (a coroutine left suspended on
// purpose keeps its frame).
struct LeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    LeaksIgnored() { __lsan_disable(); }
    ~LeaksIgnored() { __lsan_enable(); }
#endif
};

} // namespace

TEST(Task, StartsEagerlyAndCompletesWhenItsAwaitedTaskDoes) {
    TaskCompletionSource<int> source;
    bool started = false;
    auto body = [&]() -> Task<int> { // a named closure outlives its coroutine's suspensions
        started = true;
        co_return co_await AddOne(source.Task()) * 10;
    };
    auto task = body();
    EXPECT_TRUE(started);
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult(4);
    ASSERT_TRUE(task.IsCompletedSuccessfully()); // no executor on this thread: resumed inline
    EXPECT_EQ(task.Get(), 50);
}

TEST(Task, AwaitingACompletedTaskDoesNotSuspend) {
    auto task = AddOne(Task<int>::FromResult(1));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get(), 2);
}

TEST(Task, ExceptionsAndCancellationPropagateThroughAwaits) {
    TaskCompletionSource<> gate;
    auto faulted = Throws(gate.Task());
    auto canceled = Cancels(gate.Task());
    auto outer = [](Task<> inner) -> Task<std::string> {
        try {
            co_await inner;
        } catch (const IOException& e) {
            co_return std::string("caught: ") + e.what();
        }
        co_return "not reached";
    }(faulted);
    gate.SetResult();

    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Get(), IOException);
    EXPECT_EQ(outer.Get(), "caught: disk gone");

    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(canceled.IsFaulted());
    EXPECT_THROW(canceled.Get(), OperationCanceledException);
    EXPECT_THROW(Task<int>::FromCanceled().Get(), TaskCanceledException);
    EXPECT_THROW(Task<int>::FromException(std::make_exception_ptr(FormatException())).Get(), FormatException);
}

TEST(Task, LocalsAreDestroyedBeforeAwaitersContinue) {
    struct Flag {
        bool* destroyed;
        ~Flag() { *destroyed = true; }
    };
    bool destroyed = false;
    TaskCompletionSource<> gate;
    auto innerBody = [&]() -> Task<> {
        Flag flag{&destroyed};
        co_await gate.Task();
    };
    auto inner = innerBody();
    bool seenDestroyed = false;
    auto outerBody = [&]() -> Task<> {
        co_await inner;
        seenDestroyed = destroyed;
    };
    auto outer = outerBody();
    gate.SetResult();
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_TRUE(seenDestroyed);
}

TEST(Task, CompletionSourceCompletesOnce) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(3), InvalidOperationException);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(IOException())), InvalidOperationException);
    EXPECT_EQ(source.Task().Get(), 1);
    EXPECT_THROW(Task<int>().IsCompleted(), InvalidOperationException);
}

TEST(Task, ContinuationsResumeOnTheAwaitersExecutor) {
    ThreadExecutor thread("task-test");
    WorkerPool pool(2, "task-pool");
    for (IExecutor* executor : std::initializer_list<IExecutor*>{&thread, &pool}) {
        TaskCompletionSource<> gate;
        IExecutor* after = nullptr;
        auto resumed = RunAsync(*executor, [&] { return ResumedOn(gate.Task(), &after); });
        // Complete from a third thread; the coroutine must not run on it.
        std::thread completer([&] { gate.SetResult(); });
        auto resumedThread = resumed.Get();
        EXPECT_NE(resumedThread, completer.get_id());
        completer.join();
        EXPECT_EQ(after, executor);
    }
}

TEST(Task, ContinuationsResumeOnTheUiDispatcher) {
    Dispatcher dispatcher;
    TaskCompletionSource<> gate;
    IExecutor* after = nullptr;
    auto resumed = ResumedOn(gate.Task(), &after);
    std::thread completer([&] { gate.SetResult(); });
    completer.join();
    EXPECT_FALSE(resumed.IsCompleted()); // posted, not run inline on the completer
    EXPECT_TRUE(dispatcher.RunUntil([&] { return resumed.IsCompleted(); }, 10s));
    EXPECT_EQ(resumed.Get(), std::this_thread::get_id());
    EXPECT_EQ(after, &dispatcher);
}

TEST(Task, WithoutAnExecutorResumesInlineOnTheCompletingThread) {
    ASSERT_EQ(IExecutor::Current(), nullptr);
    TaskCompletionSource<> gate;
    IExecutor* after = nullptr;
    auto resumed = ResumedOn(gate.Task(), &after);
    std::thread completer([&] { gate.SetResult(); });
    auto completerId = completer.get_id();
    completer.join();
    EXPECT_EQ(resumed.Get(), completerId);
}

TEST(Task, ManyAwaitersAndCompletersRaceWithoutLostOrDoubleResumes) {
    WorkerPool pool(4, "race");
    for (int round = 0; round < 300; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> resumes{0};
        std::vector<Task<>> awaiters;
        for (int i = 0; i < 8; ++i) {
            awaiters.push_back(RunAsync(pool, [&, task = source.Task()]() -> Task<> {
                int v = co_await task;
                resumes.fetch_add(v, std::memory_order_relaxed);
            }));
        }
        // Several threads try to complete at once; exactly one wins.
        std::atomic<int> wins{0};
        std::vector<std::thread> completers;
        for (int i = 0; i < 3; ++i) completers.emplace_back([&] { wins += source.TrySetResult(1) ? 1 : 0; });
        WhenAll(std::move(awaiters)).Get();
        for (auto& t : completers) t.join();
        ASSERT_EQ(wins.load(), 1);
        ASSERT_EQ(resumes.load(), 8);
    }
}

TEST(Task, AResumeForAnExecutorThatIsGoneIsDropped) {
    TaskCompletionSource<> gate;
    std::atomic<bool> resumed = false;
    auto executor = std::make_unique<ThreadExecutor>("gone");
    Task<> waiting;
    {
        ExecutorScope onExecutor(executor.get()); // the coroutine awaits as if it ran there
        [[maybe_unused]] LeaksIgnored ignored;
        waiting = MarkWhenResumed(gate.Task(), resumed);
    }
    executor.reset();
    gate.SetResult(); // would post into the destroyed executor
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(waiting.IsCompleted());
}

TEST(Task, BlockingWaitsWithTimeout) {
    TaskCompletionSource<> source;
    auto task = source.Task();
    EXPECT_FALSE(task.Wait(1ms));
    std::thread completer([&] { source.SetResult(); });
    EXPECT_TRUE(task.Wait(30s));
    completer.join();
}

TEST(Task, WhenAllCollectsInOrderAndReportsTheFirstFailure) {
    TaskCompletionSource<int> a, b;
    auto all = WhenAll<int>({a.Task(), b.Task(), Task<int>::FromResult(3)});
    b.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    EXPECT_EQ(all.Get(), (std::vector<int>{1, 2, 3}));

    TaskCompletionSource<> c, d, e;
    auto failing = WhenAll({c.Task(), d.Task(), e.Task()});
    e.SetException(std::make_exception_ptr(IOException("late")));
    d.SetCanceled();
    c.SetException(std::make_exception_ptr(FormatException("first")));
    EXPECT_THROW(failing.Get(), FormatException);

    auto canceled = WhenAll({Task<>::CompletedTask(), Task<>::FromCanceled()});
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());

    TaskCompletionSource<> f, g;
    auto any = WhenAny({f.Task(), g.Task()});
    g.SetResult();
    f.SetResult();
    EXPECT_EQ(any.Get(), 1u);
}

TEST(Task, RunAsyncUnwrapsTasksAndCarriesExceptions) {
    ThreadExecutor thread("run-async");
    EXPECT_EQ(RunAsync(thread, [] { return 7; }).Get(), 7);
    EXPECT_EQ(RunAsync(thread, []() -> Task<int> { co_return 8; }).Get(), 8);
    EXPECT_THROW(RunAsync(thread, []() -> int { throw IOException(); }).Get(), IOException);
    auto moveOnly = RunAsync(thread, [p = std::make_unique<int>(9)]() mutable { return std::move(p); });
    EXPECT_EQ(*moveOnly.Get(), 9);
}

TEST(Task, ContinueWithSeesTheAntecedent) {
    TaskCompletionSource<int> source;
    auto next = source.Task().ContinueWith([](Task<int> t) { return t.IsFaulted() ? -1 : t.Get() * 2; });
    source.SetResult(21);
    EXPECT_EQ(next.Get(), 42);
    auto failed = Task<int>::FromException(std::make_exception_ptr(IOException())).ContinueWith([](Task<int> t) {
        return t.IsFaulted();
    });
    EXPECT_TRUE(failed.Get());
}

TEST(Task, SwitchToMovesTheCoroutine) {
    ThreadExecutor thread("switch");
    auto body = [&]() -> Task<bool> {
        co_await SwitchTo(thread);
        co_return thread.IsCurrent();
    };
    auto task = body();
    EXPECT_TRUE(task.Get());
}
