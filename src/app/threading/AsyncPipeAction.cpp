#include "app/threading/AsyncPipeAction.h"

namespace Ostrel {

Task<> AsyncPipeAction::RunAsync() {
    std::exception_ptr failure;
    try {
        co_await m_function();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        m_promise.TrySetException(failure);
    else
        m_promise.TrySetResult();
}

} // namespace Ostrel
