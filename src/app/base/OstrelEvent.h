// Events that concern document tabs. A handler is global (it hears every raise) or bound to one tab (it
// hears raises for that tab only); a tab's handlers go away by themselves when the tab's document is
// disposed. OstrelEvent<> carries no argument; OstrelEvent<T> carries one T, and stops delivering as soon
// as a handler marks the argument handled when T points to an IHandlingArgs (raw or shared pointer).
//
// Handlers run synchronously on the raising thread, in order; no lock is held while they run. The lists
// are replaced as a whole on every change, so subscribing and unsubscribing may happen on any thread while
// another raises. A raise walks each list by position and reads the list again after every handler: a
// handler added to the list being walked runs in the same raise, and removing an entry at or before the
// current position shifts the later ones down. A failing handler ends the raise; the error reaches the
// code that raised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/base/IHandlingArgs.h"
#include "app/base/OstrelEventBase.h"
#include "app/base/OstrelEventFwd.h"
#include "app/base/OstrelHandler.h"

namespace Ostrel {

// The lists and subscription operations shared by both forms of OstrelEvent.
template <class... Args>
class OstrelEventCore : public OstrelEventBase {
public:
    using Handler = OstrelHandler<Args...>;

    OstrelEventCore() : m_shared(std::make_shared<Shared>()) {
        SubscribeTabDisposed(m_shared, [weak = std::weak_ptr<Shared>(m_shared)](const IDocBase& tab) {
            if (auto shared = weak.lock()) shared->DropTab(&tab);
        });
    }
    OstrelEventCore(const OstrelEventCore&) = delete;
    OstrelEventCore& operator=(const OstrelEventCore&) = delete;

    // Appends a global handler. A handler subscribed twice runs twice and must be unsubscribed twice.
    void Subscribe(Handler handler) {
        m_shared->Update([&](State& s) { s.global.push_back(std::move(handler)); });
    }

    // Appends a handler for `tab`, after every earlier per-tab subscription of any tab.
    void Subscribe(const IDocBase& tab, Handler handler) {
        m_shared->Update([&](State& s) {
            auto it = FindTab(s, &tab);
            if (it == s.tabs.end()) it = s.tabs.insert(s.tabs.end(), TabHandlers{&tab, {}});
            it->handlers.push_back(handler);
            s.allTabs.push_back(TabSubscription{&tab, std::move(handler)});
        });
    }

    // Removes the first equal global handler; does nothing when there is none.
    void Unsubscribe(const Handler& handler) {
        m_shared->Update([&](State& s) { EraseFirst(s.global, [&](const Handler& h) { return h == handler; }); });
    }

    // Removes the first equal handler of `tab`, and that tab's subscription from the order of all tabs;
    // drops the tab when it has no handler left. Does nothing when the tab has no such handler.
    void Unsubscribe(const IDocBase& tab, const Handler& handler) {
        m_shared->Update([&](State& s) {
            auto it = FindTab(s, &tab);
            if (it == s.tabs.end() || !EraseFirst(it->handlers, [&](const Handler& h) { return h == handler; })) return;
            if (it->handlers.empty()) s.tabs.erase(it);
            EraseFirst(s.allTabs, [&](const TabSubscription& t) { return t.tab == &tab && t.handler == handler; });
        });
    }

protected:
    // Global handlers, then those of the current tab.
    template <class Stop>
    void RaiseForCurrentTab(Stop stop, Args... args) {
        if (Walk([](const State& s, std::size_t i) { return i < s.global.size() ? &s.global[i] : nullptr; }, stop,
                 args...))
            return;
        auto tab = CurrentTab();
        if (!tab) return;
        const IDocBase* current = tab.get();
        Walk(
            [current](const State& s, std::size_t i) -> const Handler* {
                auto it = FindTab(s, current);
                return it != s.tabs.end() && i < it->handlers.size() ? &it->handlers[i] : nullptr;
            },
            stop, args...);
    }

    // Global handlers, then every per-tab subscription in the order the subscriptions were made.
    template <class Stop>
    void RaiseForAllTabs(Stop stop, Args... args) {
        if (Walk([](const State& s, std::size_t i) { return i < s.global.size() ? &s.global[i] : nullptr; }, stop,
                 args...))
            return;
        Walk([](const State& s, std::size_t i) { return i < s.allTabs.size() ? &s.allTabs[i].handler : nullptr; }, stop,
             args...);
    }

private:
    struct TabHandlers {
        const IDocBase* tab;
        std::vector<Handler> handlers;
    };
    struct TabSubscription {
        const IDocBase* tab;
        Handler handler;
    };
    struct State {
        std::vector<Handler> global;
        std::vector<TabHandlers> tabs; // only tabs that have a handler
        std::vector<TabSubscription> allTabs;
    };

    struct Shared {
        std::mutex writeMutex;           // orders writers; readers never wait for a writer's copy
        mutable std::mutex pointerMutex; // guards only the pointer swap and copy
        std::shared_ptr<const State> state = std::make_shared<const State>();

        std::shared_ptr<const State> Load() const {
            std::lock_guard lock(pointerMutex);
            return state;
        }

        template <class Change>
        void Update(Change change) {
            // The old lists are released after both locks: a handler's destructor may change the event again.
            std::shared_ptr<const State> old;
            std::lock_guard lock(writeMutex);
            auto next = std::make_shared<State>(*Load());
            change(*next);
            std::lock_guard pointerLock(pointerMutex);
            old = std::exchange(state, std::move(next));
        }

        void DropTab(const IDocBase* tab) {
            Update([tab](State& s) {
                std::erase_if(s.tabs, [tab](const TabHandlers& t) { return t.tab == tab; });
                std::erase_if(s.allTabs, [tab](const TabSubscription& t) { return t.tab == tab; });
            });
        }
    };

    template <class S>
    static auto FindTab(S& state, const IDocBase* tab) {
        return std::find_if(state.tabs.begin(), state.tabs.end(), [tab](const TabHandlers& t) { return t.tab == tab; });
    }

    template <class T, class Match>
    static bool EraseFirst(std::vector<T>& list, Match match) {
        auto it = std::find_if(list.begin(), list.end(), match);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    // Calls the handler at each position until `select` finds none; true when `stop` ended the raise.
    template <class Select, class Stop>
    bool Walk(Select select, Stop& stop, Args... args) {
        for (std::size_t i = 0;; ++i) {
            // The snapshot keeps the handler alive while it runs, even if it unsubscribes itself.
            auto state = m_shared->Load();
            const Handler* handler = select(*state, i);
            if (!handler) return false;
            (*handler)(args...);
            if (stop(args...)) return true;
        }
    }

    std::shared_ptr<Shared> m_shared;
};

namespace OstrelEventDetail {

template <class T>
struct PointerTarget {
    using Type = void;
};
template <class U>
struct PointerTarget<U*> {
    using Type = U;
    static const U* Get(U* p) { return p; }
};
template <class U>
struct PointerTarget<std::shared_ptr<U>> {
    using Type = U;
    static const U* Get(const std::shared_ptr<U>& p) { return p.get(); }
};

// True when `argument` points to arguments that a handler marked handled. Arguments held by value never
// stop a raise.
template <class T>
bool IsHandled(const T& argument) {
    using Target = PointerTarget<T>;
    using U = typename Target::Type;
    if constexpr (std::is_void_v<U>) {
        return false;
    } else {
        const U* target = Target::Get(argument);
        if (!target) return false;
        if constexpr (std::is_base_of_v<IHandlingArgs, U>) {
            return target->Handled();
        } else if constexpr (std::is_polymorphic_v<U>) {
            const auto* handling = dynamic_cast<const IHandlingArgs*>(target);
            return handling && handling->Handled();
        } else {
            return false;
        }
    }
}

} // namespace OstrelEventDetail

template <class T>
class OstrelEvent : public OstrelEventCore<const T&> {
public:
    // Global handlers, then the current tab's; stops once the argument is marked handled.
    void Invoke(const T& argument) { this->RaiseForCurrentTab(&OstrelEventDetail::IsHandled<T>, argument); }
    // Global handlers, then every tab's; stops once the argument is marked handled.
    void InvokeGlobal(const T& argument) { this->RaiseForAllTabs(&OstrelEventDetail::IsHandled<T>, argument); }
};

template <>
class OstrelEvent<void> : public OstrelEventCore<> {
public:
    // Global handlers, then the current tab's.
    void Invoke() { RaiseForCurrentTab(NeverStop); }
    // Global handlers, then every tab's, in the order of subscription across tabs.
    void InvokeForAllTabs() { RaiseForAllTabs(NeverStop); }

private:
    static bool NeverStop() { return false; }
};

} // namespace Ostrel
