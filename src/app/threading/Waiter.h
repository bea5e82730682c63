#pragma once
#include <functional>
#include <memory>

namespace Ostrel {

class IClock;

// A delayed one-shot action: a new request re-arms it with the new action and delay, and
// ForceExecute runs the armed action at once. Merges bursts such as keyboard nudges into one step.
class Waiter {
public:
    explicit Waiter(IClock* clock = nullptr);

    void Run(std::function<void()> action, int milliseconds);

    // Runs the armed action now, on the calling thread, if one is pending; nothing runs later.
    void ForceExecute();

    // Shared with delayed runs, which may outlive the call that started them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
