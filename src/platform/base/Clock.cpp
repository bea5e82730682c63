#include "platform/base/Clock.h"

#include "platform/base/Exceptions.h"

#include <pthread.h>
#include <condition_variable>
#include <cstdio>
#include <queue>
#include <thread>
#include <vector>

namespace Ostrel {

namespace detail {

void TimerEntry::Abandon() {
    int expected = Pending;
    if (!state.compare_exchange_strong(expected, Canceled, std::memory_order_acq_rel)) return;
    callback = nullptr;
    if (auto end = std::move(abandoned)) end();
}

} // namespace detail

bool TimerHandle::Cancel() {
    if (!m_entry) return false;
    int expected = detail::TimerEntry::Pending;
    if (!m_entry->state.compare_exchange_strong(expected, detail::TimerEntry::Canceled, std::memory_order_acq_rel))
        return false;
    // Only the winner of the state change touches the callback, so releasing its captures here is safe.
    m_entry->callback = nullptr;
    m_entry->abandoned = nullptr;
    return true;
}

namespace {

struct Scheduled {
    IClock::TimePoint due;
    std::uint64_t sequence;
    std::shared_ptr<detail::TimerEntry> entry;
};

// Earliest first, then in scheduling order.
struct Later {
    bool operator()(const Scheduled& a, const Scheduled& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

using TimerQueue = std::priority_queue<Scheduled, std::vector<Scheduled>, Later>;

void Fire(detail::TimerEntry& entry) {
    if (!entry.TryFire()) return;
    auto callback = std::move(entry.callback);
    entry.abandoned = nullptr;
    try {
        callback();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Timer callback failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Timer callback failed with an unknown exception.\n");
    }
}

std::shared_ptr<detail::TimerEntry> MakeEntry(std::function<void()> callback) {
    if (!callback) throw ArgumentNullException("callback");
    auto entry = std::make_shared<detail::TimerEntry>();
    entry->callback = std::move(callback);
    return entry;
}

} // namespace

TimerHandle IClock::Schedule(TimePoint due, std::function<void()> callback) {
    auto entry = MakeEntry(std::move(callback));
    ScheduleEntry(due, entry);
    return TimerHandle(std::move(entry));
}

// --- Delay ------------------------------------------------------------------------------------------------

Task<> IClock::Delay(std::chrono::nanoseconds delay, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    if (delay <= std::chrono::nanoseconds::zero()) return Task<>::CompletedTask();

    struct Pending {
        TaskCompletionSource<> tcs;
        std::mutex mutex;
        CancellationTokenRegistration registration;
    };
    auto pending = std::make_shared<Pending>();
    auto result = pending->tcs.Task();
    // Either way the delay ends, the token registration goes first, so a cancel racing with it cannot run after.
    auto end = [pending](bool elapsed) {
        CancellationTokenRegistration registration;
        {
            std::lock_guard lock(pending->mutex);
            registration = std::move(pending->registration);
        }
        registration.Reset();
        if (elapsed)
            pending->tcs.TrySetResult();
        else
            pending->tcs.TrySetCanceled(std::make_exception_ptr(TaskCanceledException()));
    };
    auto entry = MakeEntry([end] { end(true); });
    entry->abandoned = [end] { end(false); };
    ScheduleEntry(Now() + delay, entry);
    TimerHandle timer(std::move(entry));
    if (token.CanBeCanceled()) {
        auto registration = token.Register([pending, timer]() mutable {
            timer.Cancel();
            pending->tcs.TrySetCanceled(std::make_exception_ptr(TaskCanceledException()));
        });
        std::lock_guard lock(pending->mutex);
        if (!result.IsCompleted()) pending->registration = std::move(registration);
    }
    return result;
}

// --- SystemClock ------------------------------------------------------------------------------------------

struct SystemClock::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    TimerQueue queue;
    std::uint64_t sequence = 0;
    bool started = false;

    void Run() {
        pthread_setname_np(pthread_self(), "ostrel-timer");
        std::unique_lock lock(mutex);
        for (;;) {
            if (queue.empty()) {
                wake.wait(lock);
                continue;
            }
            auto due = queue.top().due;
            if (std::chrono::steady_clock::now() < due) {
                wake.wait_until(lock, due);
                continue;
            }
            auto entry = queue.top().entry;
            queue.pop();
            lock.unlock();
            Fire(*entry);
            entry.reset();
            lock.lock();
        }
    }
};

SystemClock::SystemClock() : m_impl(new Impl) {}

SystemClock& SystemClock::Instance() {
    // Never destroyed: the timer thread may still serve callbacks while the process exits.
    static SystemClock* instance = new SystemClock();
    return *instance;
}

void SystemClock::ScheduleEntry(TimePoint due, std::shared_ptr<detail::TimerEntry> entry) {
    {
        std::lock_guard lock(m_impl->mutex);
        if (!m_impl->started) {
            std::thread([impl = m_impl] { impl->Run(); }).detach();
            m_impl->started = true;
        }
        m_impl->queue.push(Scheduled{due, m_impl->sequence++, std::move(entry)});
    }
    m_impl->wake.notify_one();
}

// --- ManualClock ------------------------------------------------------------------------------------------

struct ManualClock::Impl {
    mutable std::mutex mutex;
    TimePoint start;
    UtcTimePoint utcStart;
    TimePoint now;
    TimerQueue queue;
    std::uint64_t sequence = 0;
};

ManualClock::ManualClock(TimePoint start, UtcTimePoint utcStart) : m_impl(std::make_unique<Impl>()) {
    m_impl->start = start;
    m_impl->utcStart = utcStart;
    m_impl->now = start;
}

ManualClock::~ManualClock() {
    TimerQueue left;
    {
        std::lock_guard lock(m_impl->mutex);
        left.swap(m_impl->queue);
    }
    for (; !left.empty(); left.pop()) left.top().entry->Abandon();
}

IClock::TimePoint ManualClock::Now() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->now;
}

IClock::UtcTimePoint ManualClock::UtcNow() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->utcStart + std::chrono::duration_cast<UtcTimePoint::duration>(m_impl->now - m_impl->start);
}

void ManualClock::ScheduleEntry(TimePoint due, std::shared_ptr<detail::TimerEntry> entry) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->queue.push(Scheduled{due, m_impl->sequence++, std::move(entry)});
}

void ManualClock::Advance(std::chrono::nanoseconds by) {
    if (by < std::chrono::nanoseconds::zero()) throw ArgumentOutOfRangeException("by", "Time cannot move backwards.");
    SetNow(Now() + by);
}

void ManualClock::SetNow(TimePoint target) {
    std::unique_lock lock(m_impl->mutex);
    if (target < m_impl->now) throw ArgumentException("Time cannot move backwards.", "target");
    while (!m_impl->queue.empty() && m_impl->queue.top().due <= target) {
        auto next = m_impl->queue.top();
        m_impl->queue.pop();
        if (next.due > m_impl->now) m_impl->now = next.due;
        lock.unlock();
        Fire(*next.entry);
        lock.lock();
    }
    m_impl->now = target;
}

std::size_t ManualClock::PendingCount() const {
    std::lock_guard lock(m_impl->mutex);
    // Canceled entries stay queued until due; count only the live ones.
    auto copy = m_impl->queue;
    std::size_t count = 0;
    while (!copy.empty()) {
        if (copy.top().entry->state.load(std::memory_order_acquire) == detail::TimerEntry::Pending) ++count;
        copy.pop();
    }
    return count;
}

} // namespace Ostrel
