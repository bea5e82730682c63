// Task<T>: an eager C++20 coroutine task with a shared completion state.
//
// - A coroutine returning Task<T> starts running at the call, up to its first suspension, like an async
//   method elsewhere. Its result, exception or cancellation lands in a shared state that any number of
//   copies of the Task may await, block on or attach continuations to.
// - `co_await task` captures IExecutor::Current() at the await and resumes there (posted, never inline);
//   when the awaiting code had no executor it resumes inline on the thread that completes the task. An
//   executor should outlive the coroutines awaiting on it; when it is gone first, the resume is dropped
//   like a post to a stopped executor (the coroutine stays suspended), never posted into freed memory.
//   Awaiting an already completed task does not suspend.
// - Exceptions thrown in the body propagate to every awaiter and to Get(). An OperationCanceledException
//   (or a subclass) thrown in the body makes the task canceled rather than faulted; both rethrow.
// - Destructors of the body's locals run before the task completes and awaiters continue.
//
// Thread safety: a Task is a handle to shared state; different handles may be used on different threads
// at once. All completion transitions happen exactly once under the state's lock.
#pragma once

#include "platform/base/Executor.h"

#include <atomic>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ostrel {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

enum class TaskStatus : unsigned char { Pending, Succeeded, Faulted, Canceled };

[[noreturn]] void ThrowTaskAlreadyCompleted();
[[noreturn]] void ThrowInvalidTask();
std::exception_ptr MakeTaskCanceledException();
// Writes a failure of a completion callback to the error stream; completion itself must not throw.
void ReportContinuationFailure() noexcept;

// The completion state shared by a task's handles, its coroutine and its completion source.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus Status() const noexcept { return m_status.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    // The stored exception once faulted or canceled; null otherwise.
    std::exception_ptr Exception() const noexcept { return IsCompleted() ? m_exception : nullptr; }

    // Keeps fn to run on the completing thread once the task completes, and returns true; returns false
    // without taking fn when the task has already completed.
    bool TryAddContinuation(std::function<void()>&& fn);
    // Runs fn once complete: on the completing thread, or now on this thread when already complete.
    void OnCompleted(std::function<void()> fn);

    // Faults the task, or cancels it when e is an OperationCanceledException. False if already complete.
    bool TrySetException(std::exception_ptr e);
    // Cancels the task; e defaults to a TaskCanceledException. False if already complete.
    bool TrySetCanceled(std::exception_ptr e = nullptr);
    // Marks success after the value has been stored. False if already complete.
    bool TrySetSucceeded() { return Finish(TaskStatus::Succeeded, nullptr); }

    // Blocking waits; never call on a thread the task needs in order to complete.
    void Wait();
    bool WaitFor(std::chrono::nanoseconds timeout);
    // Rethrows the stored exception unless the task succeeded. Call only once complete.
    void ThrowIfNotSucceeded() const;

protected:
    // Runs setter and completes with status under the lock, then runs the continuations outside it.
    template <class Setter>
    bool Complete(TaskStatus status, std::exception_ptr e, Setter&& setter) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(m_mutex);
            if (m_status.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
            setter();
            m_exception = std::move(e);
            m_status.store(status, std::memory_order_release);
            continuations.swap(m_continuations);
        }
        RunContinuations(continuations);
        return true;
    }
    bool Finish(TaskStatus status, std::exception_ptr e) {
        return Complete(status, std::move(e), [] {});
    }

private:
    static void RunContinuations(std::vector<std::function<void()>>& continuations) noexcept;

    std::mutex m_mutex;
    std::atomic<TaskStatus> m_status{TaskStatus::Pending};
    std::exception_ptr m_exception;
    std::vector<std::function<void()>> m_continuations;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        return Complete(TaskStatus::Succeeded, nullptr, [&] { m_value.emplace(std::forward<U>(value)); });
    }
    // Stores the coroutine's value before it is published by TrySetSucceeded().
    template <class U>
    void StoreValue(U&& value) {
        m_value.emplace(std::forward<U>(value));
    }

    // The value (a copy, or moved out for move-only types), or the stored exception rethrown.
    T GetResult() {
        ThrowIfNotSucceeded();
        if constexpr (std::is_copy_constructible_v<T>)
            return *m_value;
        else
            return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() { return TrySetSucceeded(); }
    void GetResult() { ThrowIfNotSucceeded(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        auto keepAlive = state; // the frame holding this awaiter may be gone once the continuation is in
        IExecutor* executor = IExecutor::Current();
        std::function<void()> resume;
        // The executor may be gone by the time the task completes: post through its anchor, never through
        // the executor itself.
        if (executor)
            resume = [anchor = executor->Anchor(), handle] {
                IExecutor::PostThrough(*anchor, [handle] { handle.resume(); });
            };
        else
            resume = [handle] { handle.resume(); };
        return keepAlive->TryAddContinuation(std::move(resume));
    }
    T await_resume() { return state->GetResult(); }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::exception_ptr exception;

    std::suspend_never initial_suspend() noexcept { return {}; }

    // Completes the state only after the frame (and with it the body's locals and parameters) is gone.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto& promise = handle.promise();
            std::shared_ptr<TaskState<T>> completed = std::move(promise.state);
            std::exception_ptr failure = std::move(promise.exception);
            handle.destroy();
            if (failure)
                completed->TrySetException(std::move(failure));
            else
                completed->TrySetSucceeded();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    // By value, so that `co_return {a, b};` and conversions work.
    void return_value(T value) { this->state->StoreValue(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

template <class R>
struct UnwrapTask {
    using Type = R;
};
template <class U>
struct UnwrapTask<Task<U>> {
    using Type = U;
};

template <class T>
struct IsTask : std::false_type {};
template <class U>
struct IsTask<Task<U>> : std::true_type {};

} // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    // An invalid task: everything but IsValid() and assignment throws InvalidOperationException.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    bool IsValid() const noexcept { return m_state != nullptr; }

    // Lock-free status reads; safe from any thread.
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return State().Status() == detail::TaskStatus::Succeeded; }
    bool IsFaulted() const { return State().Status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return State().Status() == detail::TaskStatus::Canceled; }
    // The exception of a faulted or canceled task; null otherwise.
    std::exception_ptr Exception() const { return State().Exception(); }

    // Blocks until complete, then returns the value or rethrows (OperationCanceledException when canceled).
    // For tests and worker threads only: never on the UI or render thread. A move-only value is moved out,
    // so such a task yields its value once.
    T Get() const {
        State().Wait();
        return m_state->GetResult();
    }
    // Blocks until complete; does not throw for a failed task.
    void Wait() const { State().Wait(); }
    // Blocks up to timeout; true when complete.
    template <class Rep, class Period>
    bool Wait(std::chrono::duration<Rep, Period> timeout) const {
        return State().WaitFor(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout));
    }

    detail::TaskAwaiter<T> operator co_await() const {
        State();
        return detail::TaskAwaiter<T>{m_state};
    }

    // Runs fn once complete, on the completing thread (or now, when already complete). Thread-safe.
    void OnCompleted(std::function<void()> fn) const { State().OnCompleted(std::move(fn)); }

    // Runs fn(antecedent) once this task completes, on the completing thread; returns a task of fn's
    // result (unwrapped when fn returns a Task). fn's exceptions fault the returned task.
    template <class Fn>
    auto ContinueWith(Fn fn) const;

    // Already completed tasks.
    template <class U>
    static Task FromResult(U&& value) requires(!std::is_void_v<T>) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult(std::forward<U>(value));
        return Task(std::move(state));
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr e) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetException(std::move(e));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }

    const std::shared_ptr<detail::TaskState<T>>& StatePtr() const { return m_state; }

private:
    detail::TaskState<T>& State() const {
        if (!m_state) detail::ThrowInvalidTask();
        return *m_state;
    }
    std::shared_ptr<detail::TaskState<T>> m_state;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
} // namespace detail

// The producer side of a Task. Copies share one task. Thread-safe: any thread may complete it, once;
// the Set... forms throw InvalidOperationException when already completed, the TrySet... forms return false.
// Continuations of plain callbacks run on the completing thread; awaiting coroutines resume on their own
// executors.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<detail::TaskState<T>>()) {}

    Ostrel::Task<T> Task() const { return Ostrel::Task<T>(m_state); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        return m_state->TrySetResult(std::forward<U>(value)...);
    }
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) detail::ThrowTaskAlreadyCompleted();
    }

    bool TrySetException(std::exception_ptr e) { return m_state->TrySetException(std::move(e)); }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) detail::ThrowTaskAlreadyCompleted();
    }

    // e, when given, should be an OperationCanceledException.
    bool TrySetCanceled(std::exception_ptr e = nullptr) { return m_state->TrySetCanceled(std::move(e)); }
    void SetCanceled(std::exception_ptr e = nullptr) {
        if (!TrySetCanceled(std::move(e))) detail::ThrowTaskAlreadyCompleted();
    }

private:
    std::shared_ptr<detail::TaskState<T>> m_state;
};

namespace detail {

// Passes the outcome of a finished task to a completion source.
template <class U>
void ForwardOutcome(const Task<U>& from, TaskCompletionSource<U>& to) {
    switch (from.StatePtr()->Status()) {
        case TaskStatus::Succeeded:
            if constexpr (std::is_void_v<U>)
                to.TrySetResult();
            else
                to.TrySetResult(from.StatePtr()->GetResult());
            break;
        case TaskStatus::Canceled: to.TrySetCanceled(from.Exception()); break;
        default: to.TrySetException(from.Exception()); break;
    }
}

// Calls fn(args...) and completes tcs with its outcome; a returned Task is awaited (unwrapped).
template <class R, class Fn, class... Args>
void CompleteWith(TaskCompletionSource<R>& tcs, Fn& fn, Args&&... args) noexcept {
    using Result = std::invoke_result_t<Fn&, Args...>;
    try {
        if constexpr (IsTask<Result>::value) {
            Result inner = fn(std::forward<Args>(args)...);
            inner.OnCompleted([inner, tcs]() mutable { ForwardOutcome(inner, tcs); });
        } else if constexpr (std::is_void_v<Result>) {
            fn(std::forward<Args>(args)...);
            tcs.TrySetResult();
        } else {
            tcs.TrySetResult(fn(std::forward<Args>(args)...));
        }
    } catch (...) {
        tcs.TrySetException(std::current_exception());
    }
}

} // namespace detail

template <class T>
template <class Fn>
auto Task<T>::ContinueWith(Fn fn) const {
    using R = typename detail::UnwrapTask<std::invoke_result_t<Fn&, Task<T>>>::Type;
    TaskCompletionSource<R> tcs;
    auto result = tcs.Task();
    Task<T> self = *this;
    OnCompleted([self, tcs, fn = std::move(fn)]() mutable { detail::CompleteWith(tcs, fn, self); });
    return result;
}

// Runs fn on executor and returns a task of its result; when fn returns a Task, of that task's result.
// fn's exceptions fault the returned task. fn (with its captures) lives until the returned task completes,
// so fn may be a capturing lambda coroutine. Thread-safe.
template <class Fn>
auto RunAsync(IExecutor& executor, Fn fn) {
    using R = typename detail::UnwrapTask<std::invoke_result_t<Fn&>>::Type;
    TaskCompletionSource<R> tcs;
    auto result = tcs.Task();
    auto shared = std::make_shared<Fn>(std::move(fn)); // lets move-only callables through std::function
    executor.Post([tcs, shared]() mutable { detail::CompleteWith(tcs, *shared); });
    // A lambda coroutine reads its captures through the closure: keep it until the task is done.
    result.OnCompleted([shared] {});
    return result;
}

// Completes when all tasks have: faulted with the first faulted task's exception (in list order) when any
// faulted, else canceled when any was canceled, else successfully. An empty list completes at once.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) requires(!std::is_void_v<T>) {
    std::vector<Task<>> plain;
    plain.reserve(tasks.size());
    for (auto& t : tasks) plain.push_back(t.ContinueWith([](const Task<T>&) {}));
    TaskCompletionSource<std::vector<T>> tcs;
    auto all = WhenAll(std::move(plain));
    all.OnCompleted([tasks = std::move(tasks), tcs]() mutable {
        for (auto& t : tasks) {
            if (t.IsFaulted()) {
                tcs.TrySetException(t.Exception());
                return;
            }
        }
        for (auto& t : tasks) {
            if (t.IsCanceled()) {
                tcs.TrySetCanceled(t.Exception());
                return;
            }
        }
        std::vector<T> values;
        values.reserve(tasks.size());
        for (auto& t : tasks) values.push_back(t.Get());
        tcs.TrySetResult(std::move(values));
    });
    return tcs.Task();
}

// Completes with the index of the first task to complete (whatever its outcome). Empty list:
// ArgumentException.
Task<std::size_t> WhenAny(std::vector<Task<>> tasks);

// `co_await SwitchTo(executor)` continues the coroutine on executor; no suspension when already there.
struct SwitchTo {
    explicit SwitchTo(IExecutor& executor) : m_executor(executor) {}
    bool await_ready() const { return m_executor.IsCurrent(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        m_executor.Post([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    IExecutor& m_executor;
};

} // namespace Ostrel
