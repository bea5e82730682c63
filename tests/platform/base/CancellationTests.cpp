#include <gtest/gtest.h>

#include "platform/base/Cancellation.h"
#include "platform/base/Exceptions.h"

#include <thread>

using namespace Ostrel;

TEST(Cancellation, CallbacksRunOnCancelAndAtOnceWhenAlreadyCanceled) {
    CancellationTokenSource cts;
    auto token = cts.Token();
    std::vector<int> order;
    auto first = token.Register([&] { order.push_back(1); });
    auto second = token.Register([&] { order.push_back(2); });
    auto removed = token.Register([&] { order.push_back(3); });
    removed.Reset();
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    cts.Cancel();
    cts.Cancel();
    EXPECT_EQ(order, (std::vector<int>{2, 1})); // latest registered first
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
    auto late = token.Register([&] { order.push_back(4); });
    EXPECT_EQ(order.back(), 4);
}

TEST(Cancellation, NoneNeverCancels) {
    auto token = CancellationToken::None();
    EXPECT_FALSE(token.CanBeCanceled());
    bool called = false;
    auto registration = token.Register([&] { called = true; });
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(called);
}

TEST(Cancellation, ThrowingCallbacksDoNotStopTheOthers) {
    CancellationTokenSource cts;
    int ran = 0;
    auto a = cts.Token().Register([&] { ++ran; });
    auto b = cts.Token().Register([] { throw IOException("one"); });
    auto c = cts.Token().Register([&] { ++ran; });
    EXPECT_THROW(cts.Cancel(), AggregateException);
    EXPECT_EQ(ran, 2);
}

TEST(Cancellation, LinkedSourceFollowsAnyParent) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    bool called = false;
    auto registration = linked.Token().Register([&] { called = true; });
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_TRUE(called);
    EXPECT_FALSE(a.IsCancellationRequested());

    CancellationTokenSource done;
    done.Cancel();
    EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource({done.Token()}).IsCancellationRequested());
}

TEST(Cancellation, RegisterAndCancelRaceRunsEachCallbackOnce) {
    for (int round = 0; round < 200; ++round) {
        CancellationTokenSource cts;
        std::atomic<int> calls{0};
        std::vector<CancellationTokenRegistration> registrations;
        std::thread canceler([&] { cts.Cancel(); });
        for (int i = 0; i < 20; ++i) registrations.push_back(cts.Token().Register([&] { ++calls; }));
        canceler.join();
        ASSERT_EQ(calls.load(), 20);
    }
}
