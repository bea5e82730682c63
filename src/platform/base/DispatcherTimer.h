// A timer whose ticks run as dispatcher work, timed by the dispatcher's clock (so a test's manual clock
// drives it without sleeping).
#pragma once

#include "platform/base/Dispatcher.h"
#include "platform/base/Event.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Ostrel {

// Raises Tick on its dispatcher's thread every Interval while enabled. The next interval starts when a
// tick has run, so a busy thread never piles up ticks. Create, start, stop and destroy it on the
// dispatcher's thread; a destroyed or stopped timer raises nothing more, even for a tick already due.
class DispatcherTimer {
public:
    // On the calling thread's dispatcher (see Dispatcher::CurrentOrUIThread).
    explicit DispatcherTimer(DispatcherPriority priority = DispatcherPriority::Background);
    DispatcherTimer(Dispatcher& dispatcher, DispatcherPriority priority = DispatcherPriority::Background);
    DispatcherTimer(std::chrono::nanoseconds interval, DispatcherPriority priority, std::function<void()> tick);
    ~DispatcherTimer();
    DispatcherTimer(const DispatcherTimer&) = delete;
    DispatcherTimer& operator=(const DispatcherTimer&) = delete;

    std::chrono::nanoseconds Interval() const;
    // Restarts the interval when the timer is running. A negative interval is an ArgumentOutOfRangeException.
    void SetInterval(std::chrono::nanoseconds interval);
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    void Start() { SetIsEnabled(true); }
    void Stop() { SetIsEnabled(false); }
    DispatcherPriority Priority() const;
    Dispatcher& OwnerDispatcher() const;

    Event<>& Tick();

    // Runs action once after interval on the calling thread's dispatcher; Stop() on the returned timer cancels it.
    // The timer keeps itself alive until it has run or is stopped.
    static std::shared_ptr<DispatcherTimer> RunOnce(std::function<void()> action, std::chrono::nanoseconds interval,
                                                    DispatcherPriority priority = DispatcherPriority::Background);
    static std::shared_ptr<DispatcherTimer> RunOnce(Dispatcher& dispatcher, std::function<void()> action,
                                                    std::chrono::nanoseconds interval,
                                                    DispatcherPriority priority = DispatcherPriority::Background);

private:
    struct State;
    std::shared_ptr<State> m_state;
    // The handler given to the constructor or to RunOnce.
    Subscription m_handler;
};

} // namespace Ostrel
