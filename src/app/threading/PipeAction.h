#pragma once

#include "app/threading/IPipeAction.h"
#include "platform/base/Task.h"

#include <functional>

namespace Ostrel {

// A function and the promise of its result (PipeAction<> for an action without one). Invoke fulfils the
// promise with the result, or fails it with the function's failure; nothing escapes.
template <class T = void>
class PipeAction final : public IPipeAction {
public:
    explicit PipeAction(std::function<T()> function) : m_function(std::move(function)) {}

    Ostrel::Task<T> Task() const { return m_promise.Task(); }

    void Invoke() override {
        try {
            if constexpr (std::is_void_v<T>) {
                m_function();
                m_promise.TrySetResult();
            } else {
                m_promise.TrySetResult(m_function());
            }
        } catch (...) {
            m_promise.TrySetException(std::current_exception());
        }
    }
    void Abandon(std::exception_ptr reason) override { m_promise.TrySetException(reason); }

private:
    std::function<T()> m_function;
    TaskCompletionSource<T> m_promise;
};

} // namespace Ostrel
