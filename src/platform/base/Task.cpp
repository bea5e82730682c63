#include "platform/base/Task.h"

#include "platform/base/Exceptions.h"

#include <condition_variable>
#include <cstdio>

namespace Ostrel {
namespace detail {

void ThrowTaskAlreadyCompleted() {
    throw InvalidOperationException(
        "An attempt was made to transition a task to a final state when it had already completed.");
}

void ThrowInvalidTask() {
    throw InvalidOperationException("The task has no state (default-constructed or moved from).");
}

std::exception_ptr MakeTaskCanceledException() { return std::make_exception_ptr(TaskCanceledException()); }

void ReportContinuationFailure() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Task continuation failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Task continuation failed with an unknown exception.\n");
    }
}

bool TaskStateBase::TryAddContinuation(std::function<void()>&& fn) {
    std::lock_guard lock(m_mutex);
    if (m_status.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
    m_continuations.push_back(std::move(fn));
    return true;
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
    if (!TryAddContinuation(std::move(fn))) fn(); // not taken, so still ours
}

bool TaskStateBase::TrySetException(std::exception_ptr e) {
    if (!e) e = std::make_exception_ptr(InvalidOperationException("A task was faulted without an exception."));
    bool canceled = false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceledException&) {
        canceled = true;
    } catch (...) {
    }
    return Finish(canceled ? TaskStatus::Canceled : TaskStatus::Faulted, std::move(e));
}

bool TaskStateBase::TrySetCanceled(std::exception_ptr e) {
    return Finish(TaskStatus::Canceled, e ? std::move(e) : MakeTaskCanceledException());
}

void TaskStateBase::RunContinuations(std::vector<std::function<void()>>& continuations) noexcept {
    for (auto& fn : continuations) {
        try {
            fn();
        } catch (...) {
            ReportContinuationFailure();
        }
    }
}

namespace {
struct WaitSignal {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
};
} // namespace

bool TaskStateBase::WaitFor(std::chrono::nanoseconds timeout) {
    if (IsCompleted()) return true;
    auto signal = std::make_shared<WaitSignal>();
    std::function<void()> notify = [signal] {
        {
            std::lock_guard lock(signal->mutex);
            signal->done = true;
        }
        signal->cv.notify_all();
    };
    if (!TryAddContinuation(std::move(notify))) return true;
    std::unique_lock lock(signal->mutex);
    if (timeout == std::chrono::nanoseconds::max()) {
        signal->cv.wait(lock, [&] { return signal->done; });
        return true;
    }
    return signal->cv.wait_for(lock, timeout, [&] { return signal->done; });
}

void TaskStateBase::Wait() { WaitFor(std::chrono::nanoseconds::max()); }

void TaskStateBase::ThrowIfNotSucceeded() const {
    switch (Status()) {
        case TaskStatus::Succeeded: return;
        case TaskStatus::Pending: throw InvalidOperationException("The task has not completed yet.");
        default: std::rethrow_exception(m_exception);
    }
}

} // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    if (tasks.empty()) return Task<>::CompletedTask();
    struct Join {
        std::vector<Task<>> tasks;
        std::atomic<std::size_t> remaining;
        TaskCompletionSource<> tcs;
    };
    auto join = std::make_shared<Join>();
    join->remaining = tasks.size();
    join->tasks = std::move(tasks);
    auto result = join->tcs.Task();
    for (auto& t : join->tasks) {
        t.OnCompleted([join] {
            if (join->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
            for (auto& done : join->tasks) {
                if (done.IsFaulted()) {
                    join->tcs.TrySetException(done.Exception());
                    return;
                }
            }
            for (auto& done : join->tasks) {
                if (done.IsCanceled()) {
                    join->tcs.TrySetCanceled(done.Exception());
                    return;
                }
            }
            join->tcs.TrySetResult();
        });
    }
    return result;
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty()) throw ArgumentException("The tasks argument contains no tasks.", "tasks");
    TaskCompletionSource<std::size_t> tcs;
    auto result = tcs.Task();
    for (std::size_t i = 0; i < tasks.size(); ++i) tasks[i].OnCompleted([tcs, i]() mutable { tcs.TrySetResult(i); });
    return result;
}

} // namespace Ostrel
