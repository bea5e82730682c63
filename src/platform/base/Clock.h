// Time: the steady clock for durations and timers, the wall clock for stamps, and a manual clock for tests.
#pragma once

#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace Ostrel {

namespace detail {
// A scheduled callback: fires or is canceled, exactly once. abandoned, when set, runs instead of the callback
// when the clock goes away with the entry still pending (a delay then ends rather than waiting forever).
struct TimerEntry {
    enum : int { Pending, Fired, Canceled };
    std::atomic<int> state{Pending};
    std::function<void()> callback;
    std::function<void()> abandoned;

    bool TryFire() {
        int expected = Pending;
        return state.compare_exchange_strong(expected, Fired, std::memory_order_acq_rel);
    }
    // Runs abandoned when still pending; the callback never runs after it.
    void Abandon();
};
} // namespace detail

// Handle of a scheduled callback; dropping it does not cancel. Cheap to copy; thread-safe.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerEntry> entry) : m_entry(std::move(entry)) {}

    // True when this call stopped the callback from running (it had not started); false when it has
    // already run or started, was canceled before, or the handle is empty.
    bool Cancel();
    bool IsPending() const {
        return m_entry && m_entry->state.load(std::memory_order_acquire) == detail::TimerEntry::Pending;
    }

private:
    std::shared_ptr<detail::TimerEntry> m_entry;
};

class IClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using UtcTimePoint = std::chrono::system_clock::time_point;

    virtual ~IClock() = default;

    // Monotonic time, for durations and deadlines. Thread-safe.
    virtual TimePoint Now() const = 0;
    // Wall-clock time, for stamps shown or stored. Thread-safe.
    virtual UtcTimePoint UtcNow() const = 0;

    // Runs callback once Now() reaches due: on the clock's timer thread (system clock) or inside the call
    // that moves time (manual clock). Callbacks due at the same time run in the order scheduled. Keep
    // callbacks short; post longer work elsewhere. Thread-safe.
    TimerHandle Schedule(TimePoint due, std::function<void()> callback);
    TimerHandle ScheduleAfter(std::chrono::nanoseconds delay, std::function<void()> callback) {
        return Schedule(Now() + delay, std::move(callback));
    }

    // Completes once delay has passed on this clock; a delay of zero or less completes at once. Canceled
    // (OperationCanceledException) when token is canceled first, or when the clock is destroyed before the
    // delay has passed. Awaiters resume on their own executor.
    Task<> Delay(std::chrono::nanoseconds delay, CancellationToken token = {});

protected:
    // Queues entry to fire at due.
    virtual void ScheduleEntry(TimePoint due, std::shared_ptr<detail::TimerEntry> entry) = 0;
};

// The real clocks, with one timer thread (started on first use) serving every scheduled callback.
class SystemClock final : public IClock {
public:
    static SystemClock& Instance();

    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    UtcTimePoint UtcNow() const override { return std::chrono::system_clock::now(); }

protected:
    void ScheduleEntry(TimePoint due, std::shared_ptr<detail::TimerEntry> entry) override;

private:
    SystemClock();
    struct Impl;
    Impl* m_impl; // lives for the process, like the timer thread
};

// A clock for tests: time moves only through Advance or SetNow, which run the callbacks that fall due, in
// time order (then in scheduling order), on the calling thread, with Now() set to each callback's due time
// while it runs. Callbacks scheduled meanwhile that fall due before the target also run. Thread-safe.
// Destroying it drops the callbacks still pending and cancels the delays still pending, so that code awaiting
// them finishes instead of waiting forever.
class ManualClock final : public IClock {
public:
    explicit ManualClock(TimePoint start = TimePoint(std::chrono::hours(24)),
                         UtcTimePoint utcStart = UtcTimePoint(std::chrono::seconds(1704067200)));
    ~ManualClock() override;

    TimePoint Now() const override;
    // Moves with Now(): utcStart plus the time advanced since construction.
    UtcTimePoint UtcNow() const override;

    void Advance(std::chrono::nanoseconds by);
    // Moves time to target; ArgumentException when target lies before Now().
    void SetNow(TimePoint target);
    // Callbacks scheduled and neither run nor canceled.
    std::size_t PendingCount() const;

protected:
    void ScheduleEntry(TimePoint due, std::shared_ptr<detail::TimerEntry> entry) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel
