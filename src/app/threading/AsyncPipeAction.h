#pragma once

#include "platform/base/Task.h"

#include <functional>

namespace Ostrel {

// The task pipe's own record: a function that starts an asynchronous operation, and a promise without a
// value. RunAsync starts the function, waits for its operation and then fulfils the promise; a failure of
// the function or of the operation goes into the promise and never escapes.
class AsyncPipeAction {
public:
    explicit AsyncPipeAction(std::function<Ostrel::Task<>()> function) : m_function(std::move(function)) {}

    Ostrel::Task<> Task() const { return m_promise.Task(); }

    // Completes once the operation has, never faulted (the outcome is in Task()).
    Ostrel::Task<> RunAsync();
    // Fails the promise when the record will never run.
    void Abandon(std::exception_ptr reason) { m_promise.TrySetException(reason); }

private:
    std::function<Ostrel::Task<>()> m_function;
    TaskCompletionSource<> m_promise;
};

} // namespace Ostrel
