#include "app/threading/Dropper.h"

#include <chrono>

#include "platform/base/Clock.h"

namespace Ostrel {

struct Dropper::State {
    IClock* clock;
    bool holding = false;
};

namespace {

Task<> Hold(std::shared_ptr<Dropper::State> state, int milliseconds) {
    co_await state->clock->Delay(std::chrono::milliseconds(milliseconds));
    state->holding = false;
}

} // namespace

Dropper::Dropper(IClock* clock)
    : m_state(std::make_shared<State>(State{clock ? clock : &SystemClock::Instance(), false})) {}

void Dropper::Run(std::function<void()> action, int milliseconds) {
    if (m_state->holding) return;
    action();
    m_state->holding = true;
    Hold(m_state, milliseconds);
}

} // namespace Ostrel
