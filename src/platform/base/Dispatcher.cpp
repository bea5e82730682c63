#include "platform/base/Dispatcher.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Ostrel {

namespace {
constexpr int kLowest = static_cast<int>(DispatcherPriority::SystemIdle);
constexpr int kHighest = static_cast<int>(DispatcherPriority::Send);

struct Item {
    std::uint64_t sequence;
    std::function<void()> action;
};
} // namespace

struct Dispatcher::Impl {
    std::thread::id thread = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::array<std::deque<Item>, kHighest - kLowest + 1> queues; // by priority
    std::uint64_t sequence = 0;
    std::size_t count = 0;
    bool shutdown = false;
    // Held while the wake handler runs, so that once SetWakeHandler returns no call of the old handler is
    // still under way on a posting thread (its owner may be destroyed right after).
    std::mutex wakeMutex;
    std::function<void()> wakeHandler;
    std::function<void(std::exception_ptr)> unhandled;
    std::atomic<IClock*> clock{nullptr};

    std::deque<Item>& QueueFor(DispatcherPriority p) {
        int index = static_cast<int>(p);
        if (index < kLowest || index > kHighest) throw ArgumentOutOfRangeException("priority");
        return queues[static_cast<std::size_t>(index - kLowest)];
    }

    // The highest-priority item queued before the limit, under the lock.
    bool TakeNext(std::uint64_t limit, std::function<void()>& action) {
        for (auto it = queues.rbegin(); it != queues.rend(); ++it) {
            if (!it->empty() && it->front().sequence < limit) {
                action = std::move(it->front().action);
                it->pop_front();
                --count;
                return true;
            }
        }
        return false;
    }
};

namespace {
std::mutex g_uiMutex;
Dispatcher* g_ui = nullptr;
} // namespace

Dispatcher::Dispatcher() : m_impl(std::make_unique<Impl>()), m_previousCurrent(IExecutor::Current()) {
    IExecutor::SetCurrent(this);
}

Dispatcher::~Dispatcher() {
    RetireAnchor();
    Shutdown();
    if (CheckAccess() && IExecutor::Current() == this) IExecutor::SetCurrent(m_previousCurrent);
}

Dispatcher& Dispatcher::InitializeUIThread() {
    std::lock_guard lock(g_uiMutex);
    if (!g_ui) g_ui = new Dispatcher(); // lives for the process
    return *g_ui;
}

Dispatcher& Dispatcher::UIThread() {
    std::lock_guard lock(g_uiMutex);
    if (!g_ui) throw InvalidOperationException("The UI thread's dispatcher has not been initialized.");
    return *g_ui;
}

Dispatcher* Dispatcher::CurrentOrUIThread() {
    if (auto* current = dynamic_cast<Dispatcher*>(IExecutor::Current())) return current;
    std::lock_guard lock(g_uiMutex);
    return g_ui;
}

bool Dispatcher::HasUIThread() {
    std::lock_guard lock(g_uiMutex);
    return g_ui != nullptr;
}

void Dispatcher::Post(std::function<void()> action, DispatcherPriority priority) {
    {
        std::lock_guard lock(m_impl->mutex);
        auto& queue = m_impl->QueueFor(priority);
        if (m_impl->shutdown) return;
        queue.push_back(Item{m_impl->sequence++, std::move(action)});
        ++m_impl->count;
    }
    m_impl->wake.notify_all();
    std::lock_guard wakeLock(m_impl->wakeMutex);
    if (m_impl->wakeHandler) m_impl->wakeHandler();
}

bool Dispatcher::CheckAccess() const { return std::this_thread::get_id() == m_impl->thread; }

void Dispatcher::VerifyAccess() const {
    if (!CheckAccess())
        throw InvalidOperationException(
            "The calling thread cannot access this object because a different thread owns it.");
}

std::size_t Dispatcher::RunPending() {
    VerifyAccess();
    std::uint64_t limit;
    {
        std::lock_guard lock(m_impl->mutex);
        limit = m_impl->sequence;
    }
    ExecutorScope scope(this);
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> action;
        std::function<void(std::exception_ptr)> unhandled;
        {
            std::lock_guard lock(m_impl->mutex);
            if (m_impl->shutdown || !m_impl->TakeNext(limit, action)) break;
            unhandled = m_impl->unhandled;
        }
        ++ran;
        try {
            action();
        } catch (...) {
            if (!unhandled) throw;
            unhandled(std::current_exception());
        }
    }
    return ran;
}

bool Dispatcher::WaitForWork(std::chrono::milliseconds timeout) {
    VerifyAccess();
    std::unique_lock lock(m_impl->mutex);
    return m_impl->wake.wait_for(lock, timeout, [&] { return m_impl->shutdown || m_impl->count > 0; }) &&
           m_impl->count > 0 && !m_impl->shutdown;
}

bool Dispatcher::RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    VerifyAccess();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (HasShutdownStarted()) return false;
        // One action at a time, so the condition is checked between actions.
        std::function<void()> action;
        std::function<void(std::exception_ptr)> unhandled;
        {
            std::lock_guard lock(m_impl->mutex);
            m_impl->TakeNext(UINT64_MAX, action);
            unhandled = m_impl->unhandled;
        }
        if (action) {
            ExecutorScope scope(this);
            try {
                action();
            } catch (...) {
                if (!unhandled) throw;
                unhandled(std::current_exception());
            }
            if (std::chrono::steady_clock::now() >= deadline) return condition();
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return condition();
        // Short slices: the condition may also change on another thread without posting anything.
        auto slice = std::min(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1),
            std::chrono::milliseconds(10));
        WaitForWork(slice);
    }
}

bool Dispatcher::HasPendingWork() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->count > 0;
}

void Dispatcher::Shutdown() {
    std::array<std::deque<Item>, kHighest - kLowest + 1> dropped;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->shutdown = true;
        dropped.swap(m_impl->queues);
        m_impl->count = 0;
    }
    m_impl->wake.notify_all();
}

bool Dispatcher::HasShutdownStarted() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->shutdown;
}

Task<> Dispatcher::Run(std::function<void()> action) {
    if (CheckAccess()) {
        action();
        return Task<>::CompletedTask();
    }
    return InvokeAsync(std::move(action), DispatcherPriority::Normal);
}

Task<> Dispatcher::Run(std::function<Task<>()> function) {
    if (CheckAccess()) return function();
    return InvokeAsync(std::move(function), DispatcherPriority::Normal);
}

Task<> Dispatcher::Yield(DispatcherPriority priority) {
    return InvokeAsync([] {}, priority);
}

IClock& Dispatcher::Clock() const {
    IClock* clock = m_impl->clock.load(std::memory_order_acquire);
    return clock ? *clock : SystemClock::Instance();
}

void Dispatcher::SetClock(IClock& clock) { m_impl->clock.store(&clock, std::memory_order_release); }

void Dispatcher::SetWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(m_impl->wakeMutex);
    m_impl->wakeHandler = std::move(handler);
}

void Dispatcher::SetUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->unhandled = std::move(handler);
}

} // namespace Ostrel
