#include "app/threading/UnhandledFailure.h"

#include <cstdio>

#include "platform/base/Executor.h"

namespace Ostrel {

void RaiseUnhandled(std::exception_ptr failure) {
    if (!failure) return;
    if (IExecutor* executor = IExecutor::Current()) {
        executor->Post([failure] { std::rethrow_exception(failure); });
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled failure: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled failure\n");
    }
    std::terminate();
}

} // namespace Ostrel
