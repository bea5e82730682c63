#pragma once
#include <functional>
#include <memory>

namespace Ostrel {

class IClock;

// Runs a request at once and drops every request during the hold that follows it.
class Dropper {
public:
    explicit Dropper(IClock* clock = nullptr);

    // An action that fails starts no hold; the failure goes to the caller.
    void Run(std::function<void()> action, int milliseconds);

    // Shared with delayed runs, which may outlive the call that started them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
