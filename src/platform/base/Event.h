// Event<Args...>: the one event type of the code base.
//
// Handlers run in subscription order on the raising thread, with no lock held. The handler list is
// copy-on-write: subscribing or unsubscribing from any thread during a raise is safe; a handler added during
// a raise is not called by that raise; a handler removed during a raise (on the raising thread, e.g. by an
// earlier handler) is not called afterwards. A removal from another thread may overlap a call already under
// way.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ostrel {

namespace detail {
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// Keeps one handler subscribed; destruction or Reset() unsubscribes, also after the event itself is gone.
// Move-only. Not thread-safe itself (one owner), though it may unsubscribe while another thread raises.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id) : m_core(std::move(core)), m_id(id) {}
    Subscription(Subscription&& other) noexcept : m_core(std::move(other.m_core)), m_id(std::exchange(other.m_id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_core = std::move(other.m_core);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto core = m_core.lock()) core->Remove(m_id);
        m_core.reset();
        m_id = 0;
    }
    void Dispose() { Reset(); }
    bool IsActive() const { return m_id != 0 && !m_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> m_core;
    std::uint64_t m_id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds handler at the end. Thread-safe.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto id = m_core->Add(std::move(handler));
        return Subscription(std::weak_ptr<detail::EventCoreBase>(m_core), id);
    }

    // Adds a handler that holds owner weakly: calls std::invoke(fn, *owner, args...) (a member function or a
    // callable taking the owner first) while owner lives, and removes itself at the first raise after it
    // is gone. Nothing to keep; the owner's lifetime is the subscription's. Thread-safe.
    template <class Owner, class Fn>
    void SubscribeWeak(std::weak_ptr<Owner> owner, Fn fn) {
        std::weak_ptr<Core> core = m_core;
        auto id = std::make_shared<std::atomic<std::uint64_t>>(0);
        // A raise on another thread may see 0 here for a moment; removing id 0 does nothing.
        *id = m_core->Add([owner = std::move(owner), fn = std::move(fn), core, id](Args... args) {
            if (auto alive = owner.lock()) {
                std::invoke(fn, *alive, std::forward<Args>(args)...);
            } else if (auto c = core.lock()) {
                c->Remove(*id);
            }
        });
    }

    // Calls the handlers in subscription order on this thread. Handler exceptions propagate to the caller
    // and skip the remaining handlers. Thread-safe; re-entrant.
    template <class... A>
    void Raise(A&&... args) const {
        auto handlers = m_core->Snapshot();
        for (const auto& entry : *handlers) {
            if (entry->active.load(std::memory_order_acquire)) entry->handler(args...);
        }
    }
    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

    std::size_t HandlerCount() const { return m_core->Snapshot()->size(); }

    // Removes every handler. Thread-safe.
    void Clear() { m_core->Clear(); }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        std::atomic<bool> active{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    class Core final : public detail::EventCoreBase {
    public:
        std::uint64_t Add(Handler handler) {
            auto entry = std::make_shared<Entry>();
            entry->handler = std::move(handler);
            std::lock_guard lock(m_mutex);
            entry->id = m_nextId++;
            auto list = std::make_shared<List>(*m_list);
            list->push_back(std::move(entry));
            m_list = std::move(list);
            return m_list->back()->id;
        }
        void Remove(std::uint64_t id) override {
            std::shared_ptr<const List> old; // released outside the lock
            std::lock_guard lock(m_mutex);
            for (std::size_t i = 0; i < m_list->size(); ++i) {
                if ((*m_list)[i]->id == id) {
                    (*m_list)[i]->active.store(false, std::memory_order_release);
                    auto list = std::make_shared<List>(*m_list);
                    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                    old = std::exchange(m_list, std::move(list));
                    return;
                }
            }
        }
        void Clear() {
            std::shared_ptr<const List> old;
            std::lock_guard lock(m_mutex);
            for (const auto& entry : *m_list) entry->active.store(false, std::memory_order_release);
            old = std::exchange(m_list, std::make_shared<const List>());
        }
        std::shared_ptr<const List> Snapshot() const {
            std::lock_guard lock(m_mutex);
            return m_list;
        }

    private:
        mutable std::mutex m_mutex;
        std::shared_ptr<const List> m_list = std::make_shared<const List>();
        std::uint64_t m_nextId = 1;
    };

    std::shared_ptr<Core> m_core;
};

} // namespace Ostrel
