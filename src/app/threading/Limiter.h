#pragma once
#include <functional>
#include <memory>

namespace Ostrel {

class IClock;

// Runs a request at once, then at most once per hold period: requests during the hold replace each
// other and the last one runs when the hold ends, starting a new hold. Used from one thread at a
// time; held runs resume on the caller's executor.
class Limiter {
public:
    explicit Limiter(IClock* clock = nullptr);

    // An action that fails in its immediate run starts no hold; the failure goes to the caller.
    void Run(std::function<void()> action, int milliseconds);

    // Shared with delayed runs, which may outlive the call that started them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
