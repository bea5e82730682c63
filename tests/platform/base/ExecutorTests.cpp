#include <gtest/gtest.h>

#include "platform/base/Task.h"
#include "platform/base/ThreadExecutor.h"
#include "platform/base/WorkerPool.h"

#include <chrono>
#include <future>
#include <set>
#include <thread>

using namespace Ostrel;

TEST(ThreadExecutor, RunsInPostingOrderOnItsOwnThread) {
    ThreadExecutor executor("fifo");
    std::vector<int> order;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 100; ++i)
        executor.Post([&, i] {
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
        });
    RunAsync(executor, [] {}).Get();
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(threads, std::set<std::thread::id>{executor.ThreadId()});
    EXPECT_FALSE(executor.IsCurrent());
}

TEST(ThreadExecutor, StopDrainsQueuedWorkAndDropsLaterPosts) {
    int ran = 0;
    TaskCompletionSource<> gate;
    {
        ThreadExecutor executor("drain");
        executor.Post([&] { gate.Task().Wait(); });
        for (int i = 0; i < 10; ++i) executor.Post([&] { ++ran; });
        executor.Stop();
        executor.Post([&] { ran += 100; });
        gate.SetResult();
    } // joins
    EXPECT_EQ(ran, 10);
}

TEST(ThreadExecutor, SurvivesAThrowingAction) {
    ThreadExecutor executor("throws");
    executor.Post([] { throw std::runtime_error("ignored"); });
    EXPECT_EQ(RunAsync(executor, [] { return 3; }).Get(), 3);
}

TEST(WorkerPool, RunsEverythingPostedFromManyThreads) {
    WorkerPool pool(3, "pool-test");
    EXPECT_EQ(pool.ThreadCount(), 3u);
    std::atomic<int> ran{0};
    std::atomic<int> onPool{0};
    std::vector<Task<>> done;
    std::mutex doneMutex;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                auto task = RunAsync(pool, [&] {
                    ++ran;
                    onPool += pool.IsCurrent() ? 1 : 0;
                });
                std::lock_guard lock(doneMutex);
                done.push_back(task);
            }
        });
    for (auto& t : posters) t.join();
    WhenAll(done).Get();
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_EQ(onPool.load(), 1000);
    EXPECT_GE(WorkerPool::Shared().ThreadCount(), 2u);
}

// Fulfils its promise when the thread that first touched it ends.
struct ThreadEndSignal {
    std::promise<void>* ended = nullptr;
    ~ThreadEndSignal() {
        if (ended) ended->set_value();
    }
};

TEST(WorkerPool, AnActionMayDestroyItsOwnPool) {
    auto* pool = new WorkerPool(2, "self-destroy");
    std::promise<void> posted, ended;
    pool->Post([&, ready = posted.get_future().share()] {
        ready.wait(); // Post must have returned before the pool goes
        static thread_local ThreadEndSignal signal;
        signal.ended = &ended;
        delete pool;
    });
    posted.set_value();
    // The destroying thread goes on after the action, with the pool's state still its own, and ends.
    EXPECT_EQ(ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}
