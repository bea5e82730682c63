#include <gtest/gtest.h>

#include "platform/base/Event.h"

#include <thread>

using namespace Ostrel;

TEST(Event, CallsHandlersInSubscriptionOrderUntilUnsubscribed) {
    Event<int> changed;
    std::vector<std::string> calls;
    auto a = changed.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = changed.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    changed.Raise(1);
    a.Reset();
    changed.Raise(2);
    {
        auto scoped = changed.Subscribe([&](int) { calls.push_back("scoped"); });
        EXPECT_EQ(changed.HandlerCount(), 2u);
    }
    changed.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2", "b3"}));
}

TEST(Event, ChangesDuringARaise) {
    Event<> raised;
    std::vector<std::string> calls;
    Subscription second;
    Subscription added;
    auto first = raised.Subscribe([&] {
        calls.push_back("first");
        second.Reset(); // removed during the raise: not called afterwards
        if (!added.IsActive()) added = raised.Subscribe([&] { calls.push_back("added"); }); // not called by this raise
    });
    second = raised.Subscribe([&] { calls.push_back("second"); });
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Event, SubscriptionOutlivesTheEvent) {
    Subscription subscription;
    {
        Event<> event;
        subscription = event.Subscribe([] {});
    }
    EXPECT_FALSE(subscription.IsActive());
    subscription.Reset();
}

TEST(Event, WeakSubscriptionStopsWhenTheOwnerDies) {
    struct Listener {
        int total = 0;
        void OnValue(int v) { total += v; }
    };
    Event<int> event;
    auto listener = std::make_shared<Listener>();
    event.SubscribeWeak(std::weak_ptr<Listener>(listener), &Listener::OnValue);
    event.SubscribeWeak(std::weak_ptr<Listener>(listener), [](Listener& l, int v) { l.total += 10 * v; });
    event.Raise(2);
    EXPECT_EQ(listener->total, 22);
    listener.reset();
    EXPECT_EQ(event.HandlerCount(), 2u);
    event.Raise(1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(Event, SubscribingAndUnsubscribingWhileAnotherThreadRaises) {
    Event<int> event;
    std::atomic<int> calls{0};
    auto keep = event.Subscribe([&](int) { ++calls; });
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) event.Raise(1);
    });
    for (int i = 0; i < 3000; ++i) {
        auto subscription = event.Subscribe([&](int) { ++calls; });
        if (i % 2 == 0) subscription.Reset();
    }
    stop = true;
    raiser.join();
    EXPECT_EQ(event.HandlerCount(), 1u);
    int before = calls.load();
    event.Raise(1);
    EXPECT_EQ(calls.load(), before + 1);
}
