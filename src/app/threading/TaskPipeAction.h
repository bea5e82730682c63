#pragma once

#include "app/threading/IPipeAction.h"
#include "platform/base/Task.h"

#include <functional>
#include <memory>

namespace Ostrel {

// A function that starts an asynchronous operation, and the promise of that operation's outcome
// (TaskPipeAction<> for an operation without a value). Invoke starts the function and returns; the
// promise follows the operation it returned (already flattened, so Task() ends when the operation ends).
// A failure while starting goes into the promise; nothing escapes.
template <class T = void>
class TaskPipeAction final : public IPipeAction {
public:
    explicit TaskPipeAction(std::function<Ostrel::Task<T>()> function)
        : m_function(std::make_shared<std::function<Ostrel::Task<T>()>>(std::move(function))) {}

    Ostrel::Task<T> Task() const { return m_promise.Task(); }

    // The function (with its captures) lives until its operation ends, so it may be a capturing lambda
    // coroutine even though the pipe drops the record once Invoke returns.
    void Invoke() override {
        try {
            auto function = m_function;
            auto operation = (*function)();
            auto promise = m_promise;
            operation.OnCompleted(
                [operation, promise, function]() mutable { detail::ForwardOutcome(operation, promise); });
        } catch (...) {
            m_promise.TrySetException(std::current_exception());
        }
    }
    void Abandon(std::exception_ptr reason) override { m_promise.TrySetException(reason); }

private:
    std::shared_ptr<std::function<Ostrel::Task<T>()>> m_function;
    TaskCompletionSource<T> m_promise;
};

} // namespace Ostrel
