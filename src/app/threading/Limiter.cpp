#include "app/threading/Limiter.h"

#include "app/threading/HoldTimer.h"
#include "app/threading/UnhandledFailure.h"
#include "platform/base/Clock.h"

namespace Ostrel {

struct Limiter::State {
    IClock* clock;
    bool holding = false;
    std::function<void()> pending;
};

namespace {

void RunNow(const std::shared_ptr<Limiter::State>& state, std::function<void()> action, int milliseconds);

void EndHold(const std::shared_ptr<Limiter::State>& state, int milliseconds) {
    state->holding = false;
    if (!state->pending) return;
    auto action = std::move(state->pending);
    state->pending = nullptr;
    try {
        RunNow(state, std::move(action), milliseconds);
    } catch (...) {
        RaiseUnhandled(std::current_exception());
    }
}

void RunNow(const std::shared_ptr<Limiter::State>& state, std::function<void()> action, int milliseconds) {
    action();
    if (milliseconds <= 0) return; // a hold of no time has ended already
    state->holding = true;
    AfterHold(*state->clock, milliseconds, [state, milliseconds] { EndHold(state, milliseconds); });
}

} // namespace

Limiter::Limiter(IClock* clock)
    : m_state(std::make_shared<State>(State{clock ? clock : &SystemClock::Instance(), false, nullptr})) {}

void Limiter::Run(std::function<void()> action, int milliseconds) {
    if (m_state->holding) {
        m_state->pending = std::move(action);
        return;
    }
    RunNow(m_state, std::move(action), milliseconds);
}

} // namespace Ostrel
