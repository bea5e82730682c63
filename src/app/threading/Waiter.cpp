#include "app/threading/Waiter.h"

#include <chrono>

#include "app/threading/UnhandledFailure.h"
#include "platform/base/Clock.h"

namespace Ostrel {

struct Waiter::State {
    IClock* clock;
    std::shared_ptr<CancellationTokenSource> armed;
    std::function<void()> pending;

    void Disarm() {
        if (armed) {
            armed->Cancel();
            armed.reset();
        }
    }
};

namespace {

Task<> Arm(std::shared_ptr<Waiter::State> state, std::shared_ptr<CancellationTokenSource> mine,
           std::function<void()> action, int milliseconds) {
    // The wait itself is not cut short: a re-armed request simply finds itself cancelled afterwards.
    co_await state->clock->Delay(std::chrono::milliseconds(milliseconds));
    if (mine->IsCancellationRequested() || !state->pending) co_return;
    state->pending = nullptr;
    if (state->armed == mine) state->armed.reset();
    try {
        action();
    } catch (...) {
        RaiseUnhandled(std::current_exception());
    }
}

} // namespace

Waiter::Waiter(IClock* clock)
    : m_state(std::make_shared<State>(State{clock ? clock : &SystemClock::Instance(), nullptr, nullptr})) {}

void Waiter::Run(std::function<void()> action, int milliseconds) {
    m_state->Disarm();
    auto mine = std::make_shared<CancellationTokenSource>();
    m_state->armed = mine;
    m_state->pending = action;
    Arm(m_state, std::move(mine), std::move(action), milliseconds);
}

void Waiter::ForceExecute() {
    m_state->Disarm();
    if (!m_state->pending) return;
    auto action = std::move(m_state->pending);
    m_state->pending = nullptr;
    action();
}

} // namespace Ostrel
