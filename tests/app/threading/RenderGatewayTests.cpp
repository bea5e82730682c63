#include <gtest/gtest.h>

#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/threading/GlTaskQueue.h"
#include "app/threading/GlThread.h"
#include "app/threading/ThreadRenderPipe.h"
#include "platform/base/Exceptions.h"

#include <condition_variable>
#include <deque>
#include <thread>

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

// Registers a pipe with GlThread for one test.
class RenderGateway : public ::testing::Test {
protected:
    void Use(std::shared_ptr<IPipe> pipe) { GlThread::SetPipe(std::move(pipe)); }
    void TearDown() override { GlThread::SetPipe(nullptr); }
};

// A pipe without a queue or a thread of its own, as a single-threaded host has.
class InlinePipe final : public IPipe {
public:
    bool CheckAccess() const override { return true; }
    void Enqueue(std::shared_ptr<IPipeAction> action) override { action->Invoke(); }
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }

protected:
    bool StartsAsyncInline() const override { return true; }

private:
    Event<IPipe&, std::exception_ptr> m_unhandled;
};

// A queueing pipe whose records the test takes and runs itself.
class RecordingPipe final : public IPipe {
public:
    bool CheckAccess() const override { return false; }
    // Notifies under the lock, so the test may destroy the pipe as soon as it has taken the record.
    void Enqueue(std::shared_ptr<IPipeAction> action) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
        m_queued.notify_all();
    }
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }

    std::shared_ptr<IPipeAction> WaitForQueued() {
        std::unique_lock lock(m_mutex);
        if (!m_queued.wait_for(lock, 30s, [&] { return !m_queue.empty(); })) return nullptr;
        auto action = m_queue.front();
        m_queue.pop_front();
        return action;
    }
    std::size_t QueuedCount() {
        std::lock_guard lock(m_mutex);
        return m_queue.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::shared_ptr<IPipeAction>> m_queue;
    Event<IPipe&, std::exception_ptr> m_unhandled;
};

} // namespace

TEST_F(RenderGateway, RenderThreadContinuationsResumeOnTheRenderThread) {
    auto pipe = std::make_shared<ThreadRenderPipe>();
    Use(pipe);
    TaskCompletionSource<> gate;
    std::thread::id renderThread, resumedThread;
    bool resumedInContext = false;
    auto work = GlThread::InvokeAsync([&]() -> Task<> {
        renderThread = std::this_thread::get_id();
        co_await gate.Task();
        resumedThread = std::this_thread::get_id();
        resumedInContext = pipe->CheckAccess();
    });
    std::thread completer([&] { gate.SetResult(); });
    completer.join();
    ASSERT_TRUE(work.Wait(30s));
    EXPECT_EQ(resumedThread, renderThread);
    EXPECT_TRUE(resumedInContext);
}

TEST_F(RenderGateway, OnTheRenderThreadInvokeAndPushRunAtOnceAndAddWaitsForTheDrain) {
    auto pipe = std::make_shared<ThreadRenderPipe>(/*drainWhenQueued=*/false);
    Use(pipe);
    std::vector<std::string> order;
    bool innerCompleted = false;
    auto outer = GlThread::InvokeAsync([&] {
        auto inner = GlThread::InvokeAsync([&] {
            order.push_back("invoke");
            return 1;
        });
        innerCompleted = inner.IsCompleted() && inner.Get() == 1;
        GlThread::Add([&] { order.push_back("add"); });
        GlThread::Push([&] { order.push_back("push"); });
        order.push_back("outer end");
    });
    EXPECT_FALSE(outer.IsCompleted()); // waits for a frame
    ASSERT_TRUE(pipe->RenderFrame().Wait(30s));
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_TRUE(innerCompleted);
    // Added during the drain: later in the same drain.
    EXPECT_EQ(order, (std::vector<std::string>{"invoke", "push", "outer end", "add"}));
}

TEST_F(RenderGateway, FailuresOfInvokeGoToTheTaskAndOfQueuedActionsToTheEvent) {
    auto pipe = std::make_shared<ThreadRenderPipe>(false);
    Use(pipe);
    std::vector<std::string> raised;
    auto subscription = pipe->UnhandledException().Subscribe([&](IPipe& sender, std::exception_ptr e) {
        EXPECT_EQ(&sender, pipe.get());
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            raised.push_back(ex.what());
        }
    });
    auto invoked = GlThread::InvokeAsync([]() -> int { throw FormatException("invoked"); });
    GlThread::Add([] { throw IOException("added"); });
    auto after = GlThread::InvokeAsync([] { return 2; });
    ASSERT_TRUE(pipe->RenderFrame().Wait(30s));
    EXPECT_THROW(invoked.Get(), FormatException);
    EXPECT_EQ(after.Get(), 2);
    EXPECT_EQ(raised, std::vector<std::string>{"added"});
}

TEST_F(RenderGateway, ContextPostsThroughThePipe) {
    auto pipe = std::make_shared<ThreadRenderPipe>(false);
    bool ran = false;
    pipe->Context().Post([&] { ran = pipe->CheckAccess(); });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(pipe->RenderFrame().Wait(30s));
    EXPECT_TRUE(ran);
}

TEST_F(RenderGateway, APipeWithoutAQueueRunsEverythingBeforeReturning) {
    Use(std::make_shared<InlinePipe>());
    int ran = 0;
    GlThread::Push([&] { ++ran; });
    GlThread::Add([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_THROW(GlThread::Push([] { throw IOException("to the caller"); }), IOException);
    EXPECT_EQ(GlThread::InvokeAsync([] { return 3; }).Get(), 3);
    TaskCompletionSource<int> own;
    auto returned = GlThread::InvokeAsync([&] { return own.Task(); });
    own.SetResult(4);
    EXPECT_EQ(returned.Get(), 4);
}

TEST_F(RenderGateway, ResolvesTheRegisteredPipeFromTheGlobalContainer) {
    auto pipe = std::make_shared<InlinePipe>();
    auto factory = std::make_shared<const GeneratedTypeFactory>(std::vector<GeneratedTypeFactory::RowSource>{});
    auto container = std::make_shared<PicoContainer>(factory);
    container->Register<IPipe>(pipe);
    IoC::SetContainer(container);
    GlThread::SetPipe(nullptr);
    EXPECT_EQ(GlThread::Pipe(), pipe);
    IoC::SetContainer(nullptr);
    EXPECT_EQ(GlThread::Pipe(), pipe); // kept once resolved
}

TEST_F(RenderGateway, TaskQueueRunsActionsOneAtATimeAndSurvivesAFailure) {
    auto pipe = std::make_shared<ThreadRenderPipe>();
    Use(pipe);
    std::atomic<int> raised{0};
    auto subscription = pipe->UnhandledException().Subscribe([&](IPipe&, std::exception_ptr) { ++raised; });
    GlTaskQueue queue;
    std::atomic<bool> running{false};
    std::atomic<int> overlaps{0};
    std::vector<int> order; // render thread only
    TaskCompletionSource<> done;
    for (int i = 0; i < 50; ++i) {
        queue.Push([&, i] {
            if (running.exchange(true)) ++overlaps;
            order.push_back(i);
            running = false;
            if (i == 10) throw IOException("one bad action");
            if (i == 49) done.SetResult();
        });
    }
    ASSERT_TRUE(done.Task().Wait(30s));
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(raised.load(), 1);
    ASSERT_EQ(order.size(), 50u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(RenderGateway, TaskQueueHandsTheNextActionOverOnlyAfterThePreviousRan) {
    auto pipe = std::make_shared<RecordingPipe>();
    Use(pipe);
    GlTaskQueue queue;
    int ran = 0;
    queue.Push([&] { ++ran; });
    queue.Push([&] { ++ran; });
    auto first = pipe->WaitForQueued();
    ASSERT_TRUE(first);
    EXPECT_EQ(pipe->QueuedCount(), 0u); // the second waits for the first's task
    first->Invoke();
    auto second = pipe->WaitForQueued();
    ASSERT_TRUE(second);
    second->Invoke();
    EXPECT_EQ(ran, 2);
    queue.Dispose();
}
