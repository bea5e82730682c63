#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "platform/base/Task.h"
#include "platform/base/WorkerPool.h"

namespace Ostrel::Text {

// Runs text layouts: a short text (a size of 100 or less) at once on the calling thread, a longer one on the
// worker pool, so that short edits never wait for scheduling and long texts never block the caller.
class TextTaskLauncher {
public:
    static constexpr std::int32_t InlineSizeLimit = 100;

    // A task of function's result, already complete when the size is at most 100; function's exception faults
    // it either way.
    template <class Fn>
    static auto Run(Fn function, std::int32_t size) -> Task<std::invoke_result_t<Fn&>> {
        using Result = std::invoke_result_t<Fn&>;
        if (size > InlineSizeLimit) return RunAsync(WorkerPool::Shared(), std::move(function));
        try {
            if constexpr (std::is_void_v<Result>) {
                function();
                return Task<>::CompletedTask();
            } else {
                return Task<Result>::FromResult(function());
            }
        } catch (...) {
            return Task<Result>::FromException(std::current_exception());
        }
    }
};

} // namespace Ostrel::Text
