#include "app/threading/Dropper.h"

#include "app/threading/HoldTimer.h"
#include "platform/base/Clock.h"

namespace Ostrel {

struct Dropper::State {
    IClock* clock;
    bool holding = false;
};

Dropper::Dropper(IClock* clock)
    : m_state(std::make_shared<State>(State{clock ? clock : &SystemClock::Instance(), false})) {}

void Dropper::Run(std::function<void()> action, int milliseconds) {
    if (m_state->holding) return;
    action();
    if (milliseconds <= 0) return; // a hold of no time has ended already
    m_state->holding = true;
    AfterHold(*m_state->clock, milliseconds, [state = m_state] { state->holding = false; });
}

} // namespace Ostrel
