#include <gtest/gtest.h>

#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"

#include <atomic>
#include <future>
#include <thread>

using namespace Ostrel;
using namespace std::chrono_literals;

TEST(Dispatcher, RunsHigherPrioritiesFirstAndFifoWithinOne) {
    Dispatcher dispatcher;
    std::string order;
    auto add = [&](char c, DispatcherPriority p) { dispatcher.Post([&order, c] { order += c; }, p); };
    add('a', DispatcherPriority::Background);
    add('b', DispatcherPriority::Normal);
    add('c', DispatcherPriority::Input);
    add('d', DispatcherPriority::Send);
    add('e', DispatcherPriority::Normal);
    add('f', DispatcherPriority::Render);
    add('g', DispatcherPriority::Background);
    EXPECT_EQ(dispatcher.RunPending(), 7u);
    EXPECT_EQ(order, "dbefcag");
}

TEST(Dispatcher, WorkPostedWhileRunningWaitsForTheNextRound) {
    Dispatcher dispatcher;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    EXPECT_EQ(dispatcher.RunPending(), 1u);
    EXPECT_EQ(dispatcher.RunPending(), 1u);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dispatcher.HasPendingWork());
    dispatcher.Shutdown();
    EXPECT_FALSE(dispatcher.HasPendingWork());
    EXPECT_EQ(dispatcher.RunPending(), 0u);
}

TEST(Dispatcher, PostsFromOtherThreadsWakeTheLoop) {
    Dispatcher dispatcher;
    std::atomic<int> wakes{0};
    dispatcher.SetWakeHandler([&] { ++wakes; });
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 250; ++i) dispatcher.Post([&] { ++ran; });
        });
    EXPECT_TRUE(dispatcher.RunUntil([&] { return ran == 1000; }, 30s));
    for (auto& t : posters) t.join();
    EXPECT_EQ(wakes.load(), 1000);
    EXPECT_FALSE(dispatcher.WaitForWork(0ms));
}

// The window host clears its wake handler and then destroys what the handler uses: a poster on another
// thread must not still be inside the old handler by then.
TEST(Dispatcher, ClearingTheWakeHandlerWaitsForACallUnderWay) {
    Dispatcher dispatcher;
    std::promise<void> entered;
    std::promise<void> release;
    dispatcher.SetWakeHandler([&] {
        entered.set_value();
        release.get_future().wait();
    });
    std::thread poster([&] { dispatcher.Post([] {}); });
    entered.get_future().wait();
    std::atomic<bool> cleared{false};
    std::thread clearer([&] {
        dispatcher.SetWakeHandler(nullptr);
        cleared = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(cleared.load());
    release.set_value();
    clearer.join();
    poster.join();
    EXPECT_TRUE(cleared.load());
}

TEST(Dispatcher, InvokeAsyncReturnsResultsAndFaults) {
    Dispatcher dispatcher;
    std::thread caller;
    Task<int> fromOtherThread;
    caller = std::thread(
        [&] { fromOtherThread = dispatcher.InvokeAsync([&] { return dispatcher.CheckAccess() ? 1 : 0; }); });
    caller.join();
    auto failing = dispatcher.InvokeAsync([]() -> int { throw FormatException(); }, DispatcherPriority::Background);
    EXPECT_TRUE(dispatcher.RunUntil([&] { return fromOtherThread.IsCompleted() && failing.IsCompleted(); }, 10s));
    EXPECT_EQ(fromOtherThread.Get(), 1);
    EXPECT_THROW(failing.Get(), FormatException);
}

TEST(Dispatcher, AccessIsCheckedAgainstTheOwningThread) {
    Dispatcher dispatcher;
    EXPECT_TRUE(dispatcher.CheckAccess());
    EXPECT_NO_THROW(dispatcher.VerifyAccess());
    EXPECT_EQ(IExecutor::Current(), &dispatcher);
    std::thread other([&] {
        EXPECT_FALSE(dispatcher.CheckAccess());
        EXPECT_THROW(dispatcher.VerifyAccess(), InvalidOperationException);
        EXPECT_THROW(dispatcher.RunPending(), InvalidOperationException);
    });
    other.join();
}

TEST(Dispatcher, EscapingExceptionsGoToTheHandlerOrToTheCaller) {
    Dispatcher dispatcher;
    int after = 0;
    dispatcher.Post([] { throw IOException("boom"); });
    dispatcher.Post([&] { ++after; });
    EXPECT_THROW(dispatcher.RunPending(), IOException);
    EXPECT_EQ(dispatcher.RunPending(), 1u); // the rest stayed queued
    std::vector<std::string> reported;
    dispatcher.SetUnhandledExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported.push_back(ex.what());
        }
    });
    dispatcher.Post([] { throw IOException("again"); });
    dispatcher.Post([&] { ++after; });
    EXPECT_EQ(dispatcher.RunPending(), 2u);
    EXPECT_EQ(reported, std::vector<std::string>{"again"});
    EXPECT_EQ(after, 2);
}

TEST(Dispatcher, InvokeBlocksOtherThreadsUntilRun) {
    Dispatcher dispatcher;
    std::atomic<bool> done{false};
    int result = 0;
    std::thread other([&] {
        result = dispatcher.Invoke([&] { return dispatcher.CheckAccess() ? 5 : -1; });
        done = true;
    });
    EXPECT_TRUE(dispatcher.RunUntil([&] { return done.load(); }, 10s));
    other.join();
    EXPECT_EQ(result, 5);
    EXPECT_EQ(dispatcher.Invoke([] { return 6; }), 6);
}
