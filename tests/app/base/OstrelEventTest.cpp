#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/base/OstrelEvent.h"

namespace Ostrel::Testing {
namespace {

struct Doc : IDocBase {};

struct FakeTabs : ITabsServiceBase {
    std::shared_ptr<IDocBase> selected;
    std::shared_ptr<IDocBase> SelectedTabDoc() const override { return selected; }
};

struct PointerArgs : IHandlingArgs {
    bool handled = false;
    bool Handled() const override { return handled; }
    void SetHandled(bool value) override { handled = value; }
};

class OstrelEventTest : public ::testing::Test {
protected:
    void SetUp() override { OstrelEventBase::SetTabsService(tabs); }
    void TearDown() override {
        OstrelEventBase::SetTabsService({});
        OstrelEventBase::RaiseTabDisposed(*docA);
        OstrelEventBase::RaiseTabDisposed(*docB);
    }

    // A handler that appends `name` to the log.
    OstrelHandler<> Log(std::string name) {
        return OstrelHandler<>([this, name] { log.push_back(name); });
    }
    template <class T>
    OstrelHandler<const T&> LogT(std::string name) {
        return OstrelHandler<const T&>([this, name](const T&) { log.push_back(name); });
    }

    std::shared_ptr<FakeTabs> tabs = std::make_shared<FakeTabs>();
    std::shared_ptr<Doc> docA = std::make_shared<Doc>();
    std::shared_ptr<Doc> docB = std::make_shared<Doc>();
    std::vector<std::string> log;
    using Log_ = std::vector<std::string>;
};

TEST_F(OstrelEventTest, CurrentTabAndAllTabsOrder) {
    OstrelEvent<> e;
    e.Subscribe(*docA, Log("a1"));
    e.Subscribe(Log("g1"));
    e.Subscribe(*docB, Log("b1"));
    e.Subscribe(*docA, Log("a2"));
    e.Subscribe(Log("g2"));

    e.Invoke(); // no tab selected
    e.InvokeForAllTabs();
    EXPECT_EQ(log, (Log_{"g1", "g2", "g1", "g2", "a1", "b1", "a2"}));

    log.clear();
    tabs->selected = docA;
    e.Invoke();
    tabs->selected = docB;
    e.Invoke();
    EXPECT_EQ(log, (Log_{"g1", "g2", "a1", "a2", "g1", "g2", "b1"}));
}

TEST_F(OstrelEventTest, HandledArgumentStopsTheRaise) {
    OstrelEvent<std::shared_ptr<PointerArgs>> e;
    e.Subscribe(LogT<std::shared_ptr<PointerArgs>>("g1"));
    e.Subscribe([this](const std::shared_ptr<PointerArgs>& args) {
        log.push_back("consume");
        if (args) args->SetHandled(true);
    });
    e.Subscribe(LogT<std::shared_ptr<PointerArgs>>("g3"));
    e.Subscribe(*docA, LogT<std::shared_ptr<PointerArgs>>("a1"));
    tabs->selected = docA;

    e.Invoke(std::make_shared<PointerArgs>());
    e.InvokeGlobal(std::make_shared<PointerArgs>());
    EXPECT_EQ(log, (Log_{"g1", "consume", "g1", "consume"}));
    log.clear();
    e.Invoke(nullptr); // a null argument never stops
    EXPECT_EQ(log, (Log_{"g1", "consume", "g3", "a1"}));

    // Arguments held by value never stop; a pointer to a base stops when the object is an IHandlingArgs.
    log.clear();
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base, PointerArgs {};
    OstrelEvent<int> values;
    values.Subscribe(LogT<int>("v1"));
    values.Subscribe(LogT<int>("v2"));
    values.Invoke(1);
    OstrelEvent<Base*> bases;
    bases.Subscribe([](Base* const& b) { dynamic_cast<Derived*>(b)->SetHandled(true); });
    bases.Subscribe(LogT<Base*>("never"));
    Derived derived;
    bases.Invoke(&derived);
    EXPECT_EQ(log, (Log_{"v1", "v2"}));
}

TEST_F(OstrelEventTest, HandlersChangingTheListDuringARaise) {
    OstrelEvent<> e;
    auto late = Log("late");
    auto g2 = Log("g2");
    e.Subscribe(OstrelHandler<>([&] {
        log.push_back("g1");
        e.Subscribe(late);
        e.Unsubscribe(g2); // at the next position: the later entries shift down
    }));
    e.Subscribe(g2);
    e.Subscribe(Log("g3"));
    e.Invoke();
    EXPECT_EQ(log, (Log_{"g1", "g3", "late"}));
}

TEST_F(OstrelEventTest, FailingHandlerEndsTheRaise) {
    OstrelEvent<> e;
    e.Subscribe(Log("g1"));
    e.Subscribe([] { throw std::runtime_error("handler failed"); });
    e.Subscribe(Log("g3"));
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(log, (Log_{"g1"}));
}

struct Panel {
    std::vector<std::string>* log;
    void OnChanged() { log->push_back("panel"); }
};

TEST_F(OstrelEventTest, UnsubscribeByEqualHandler) {
    OstrelEvent<> e;
    Panel panel{&log};
    Panel other{&log};
    e.Subscribe(OstrelHandler<>(&panel, &Panel::OnChanged));
    e.Subscribe(OstrelHandler<>(&panel, &Panel::OnChanged)); // twice: runs twice
    e.Subscribe(*docA, OstrelHandler<>(&panel, &Panel::OnChanged));
    e.Unsubscribe(OstrelHandler<>(&other, &Panel::OnChanged)); // another target: not equal
    e.Unsubscribe(Log("panel"));                               // another function: not equal
    e.InvokeForAllTabs();
    EXPECT_EQ(log.size(), 3u);

    log.clear();
    e.Unsubscribe(OstrelHandler<>(&panel, &Panel::OnChanged));
    e.Unsubscribe(*docB, OstrelHandler<>(&panel, &Panel::OnChanged)); // tab B has none: tab A's stays
    e.InvokeForAllTabs();
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    e.Unsubscribe(OstrelHandler<>(&panel, &Panel::OnChanged));
    e.Unsubscribe(*docA, OstrelHandler<>(&panel, &Panel::OnChanged)); // last of tab A
    tabs->selected = docA;
    e.Invoke();
    e.InvokeForAllTabs();
    EXPECT_TRUE(log.empty());
}

TEST_F(OstrelEventTest, DisposedTabsHandlersAreDropped) {
    OstrelEvent<int> e;
    e.Subscribe(LogT<int>("g"));
    e.Subscribe(*docB, LogT<int>("b"));
    e.Subscribe(*docA, LogT<int>("a"));

    // Callbacks stay for the rest of the process, so this one owns what it writes to.
    auto seen = std::make_shared<std::vector<const IDocBase*>>();
    OstrelEventBase::TabDisposed.Subscribe([seen](const IDocBase& tab) { seen->push_back(&tab); });
    OstrelEventBase::RaiseTabDisposed(*docA);
    EXPECT_EQ(*seen, (std::vector<const IDocBase*>{docA.get()}));

    tabs->selected = docA;
    e.Invoke(0);
    e.InvokeGlobal(0);
    EXPECT_EQ(log, (Log_{"g", "g", "b"}));
}

TEST_F(OstrelEventTest, DestroyedEventIsNotKeptByTheTabDisposedSignal) {
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    {
        OstrelEvent<> e;
        e.Subscribe(*docA, [sentinel] {});
        sentinel.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_NO_THROW(OstrelEventBase::RaiseTabDisposed(*docA));
}

TEST_F(OstrelEventTest, SubscribingOnAnotherThreadWhileRaising) {
    OstrelEvent<> e;
    std::atomic<int> calls = 0;
    std::atomic<bool> done = false;
    std::thread raiser([&] {
        while (!done) {
            e.InvokeForAllTabs();
            e.Invoke();
        }
    });
    constexpr int count = 2000;
    std::vector<OstrelHandler<>> handlers;
    for (int i = 0; i < count; ++i) {
        handlers.emplace_back([&] { ++calls; });
        if (i % 2)
            e.Subscribe(handlers.back());
        else
            e.Subscribe(i % 4 ? *docA : *docB, handlers.back());
    }
    for (int i = 0; i < count; i += 4) e.Unsubscribe(*docB, handlers[i]);
    done = true;
    raiser.join();

    calls = 0;
    e.InvokeForAllTabs();
    EXPECT_EQ(calls, count - count / 4);
}

} // namespace
} // namespace Ostrel::Testing
