#pragma once
#include <functional>
#include <memory>

namespace Ostrel {

class IClock;

// Runs only the last request, its delay after it was made. The action resumes on the caller's executor.
class Stopper {
public:
    explicit Stopper(IClock* clock = nullptr);

    void Run(std::function<void()> action, int milliseconds);

    // Shared with delayed runs, which may outlive the call that started them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
