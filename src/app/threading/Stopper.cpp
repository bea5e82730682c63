#include "app/threading/Stopper.h"

#include <chrono>
#include <cstdint>

#include "app/threading/UnhandledFailure.h"
#include "platform/base/Clock.h"

namespace Ostrel {

struct Stopper::State {
    IClock* clock;
    uint64_t latest = 0; // which request's delay is the latest
};

namespace {

Task<> Schedule(std::shared_ptr<Stopper::State> state, std::function<void()> action, int milliseconds) {
    uint64_t mine = ++state->latest;
    co_await state->clock->Delay(std::chrono::milliseconds(milliseconds));
    if (state->latest != mine) co_return;
    try {
        action();
    } catch (...) {
        RaiseUnhandled(std::current_exception());
    }
}

} // namespace

Stopper::Stopper(IClock* clock)
    : m_state(std::make_shared<State>(State{clock ? clock : &SystemClock::Instance(), 0})) {}

void Stopper::Run(std::function<void()> action, int milliseconds) {
    Schedule(m_state, std::move(action), milliseconds);
}

} // namespace Ostrel
