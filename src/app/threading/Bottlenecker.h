#pragma once
#include <functional>
#include <memory>

#include "platform/base/Task.h"

namespace Ostrel {

// Asynchronous work that never runs twice at the same time: requests made while a run is going on
// are merged into one further run, of the latest request.
class Bottlenecker {
public:
    using Work = std::function<Task<>()>;

    Bottlenecker();

    // Completes when a run that started after this call has finished; fails when that run fails.
    // A failed run does not fail the requests that were waiting for it to end: they go on to their
    // own run.
    Task<> Invoke(Work work);

    // No run is in progress (the current one has completed, successfully or not).
    bool IsIdle() const;

    // Shared with delayed runs, which may outlive the call that started them.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
