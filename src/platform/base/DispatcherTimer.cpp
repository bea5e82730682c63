#include "platform/base/DispatcherTimer.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

struct DispatcherTimer::State : std::enable_shared_from_this<State> {
    Dispatcher& dispatcher;
    DispatcherPriority priority;
    std::chrono::nanoseconds interval{0};
    bool enabled = false;
    // Changes on every start, stop and interval change: a pending tick of an older run is dropped.
    std::uint64_t generation = 0;
    TimerHandle pending;
    Event<> tick;
    // Set by RunOnce: keeps the timer alive until its one tick.
    std::shared_ptr<DispatcherTimer> self;

    State(Dispatcher& d, DispatcherPriority p) : dispatcher(d), priority(p) {}

    void Schedule() {
        std::weak_ptr<State> weak = weak_from_this();
        std::uint64_t run = generation;
        Dispatcher* target = &dispatcher;
        DispatcherPriority p = priority;
        pending = dispatcher.Clock().ScheduleAfter(interval, [weak, run, target, p] {
            // On the clock's thread: the tick itself runs as dispatcher work.
            target->Post(
                [weak, run] {
                    if (auto state = weak.lock()) state->Fire(run);
                },
                p);
        });
    }

    void Fire(std::uint64_t run) {
        if (!enabled || run != generation) return;
        auto keep = shared_from_this();
        tick.Raise();
        // A handler may have stopped or restarted the timer; only the run that fired goes on.
        if (enabled && run == generation) Schedule();
    }

    void Restart() {
        ++generation;
        pending.Cancel();
        if (enabled) Schedule();
    }
};

namespace {
Dispatcher& TimerDispatcher() {
    Dispatcher* dispatcher = Dispatcher::CurrentOrUIThread();
    return dispatcher ? *dispatcher : Dispatcher::UIThread(); // the latter throws the usual error
}
} // namespace

DispatcherTimer::DispatcherTimer(DispatcherPriority priority) : DispatcherTimer(TimerDispatcher(), priority) {}

DispatcherTimer::DispatcherTimer(Dispatcher& dispatcher, DispatcherPriority priority)
    : m_state(std::make_shared<State>(dispatcher, priority)) {}

DispatcherTimer::DispatcherTimer(std::chrono::nanoseconds interval, DispatcherPriority priority,
                                 std::function<void()> tick)
    : DispatcherTimer(priority) {
    SetInterval(interval);
    if (tick) m_handler = m_state->tick.Subscribe(std::move(tick));
}

DispatcherTimer::~DispatcherTimer() {
    m_state->enabled = false;
    m_state->Restart();
}

std::chrono::nanoseconds DispatcherTimer::Interval() const { return m_state->interval; }

void DispatcherTimer::SetInterval(std::chrono::nanoseconds interval) {
    if (interval.count() < 0) throw ArgumentOutOfRangeException("interval");
    m_state->interval = interval;
    if (m_state->enabled) m_state->Restart();
}

bool DispatcherTimer::IsEnabled() const { return m_state->enabled; }

void DispatcherTimer::SetIsEnabled(bool enabled) {
    m_state->dispatcher.VerifyAccess();
    if (m_state->enabled == enabled) return;
    m_state->enabled = enabled;
    m_state->Restart();
    if (!enabled) m_state->self.reset();
}

DispatcherPriority DispatcherTimer::Priority() const { return m_state->priority; }

Dispatcher& DispatcherTimer::OwnerDispatcher() const { return m_state->dispatcher; }

Event<>& DispatcherTimer::Tick() { return m_state->tick; }

std::shared_ptr<DispatcherTimer> DispatcherTimer::RunOnce(std::function<void()> action,
                                                          std::chrono::nanoseconds interval,
                                                          DispatcherPriority priority) {
    return RunOnce(TimerDispatcher(), std::move(action), interval, priority);
}

std::shared_ptr<DispatcherTimer> DispatcherTimer::RunOnce(Dispatcher& dispatcher, std::function<void()> action,
                                                          std::chrono::nanoseconds interval,
                                                          DispatcherPriority priority) {
    auto timer = std::make_shared<DispatcherTimer>(dispatcher, priority);
    timer->SetInterval(interval);
    std::weak_ptr<DispatcherTimer> weak = timer;
    timer->m_handler = timer->Tick().Subscribe([weak, action = std::move(action)] {
        if (auto t = weak.lock()) {
            t->Stop();
            action();
        }
    });
    timer->m_state->self = timer;
    timer->Start();
    return timer;
}

} // namespace Ostrel
