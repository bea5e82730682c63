// A serial work queue: any thread hands in actions or asynchronous functions; one worker on the background
// pool runs them one at a time, in the order handed in, each to its end (an asynchronous function's
// operation included) before the next starts.
#pragma once

#include "platform/base/Event.h"
#include "platform/base/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace Ostrel {

class IExecutor;

class TaskPipe {
public:
    // Starts the worker at once on the shared worker pool (or on executor, when given; tests).
    TaskPipe();
    explicit TaskPipe(IExecutor& executor);
    // Dispose().
    ~TaskPipe();
    TaskPipe(const TaskPipe&) = delete;
    TaskPipe& operator=(const TaskPipe&) = delete;

    // Fire and forget. fn returns void (its failure raises UnhandledException, and the next record runs)
    // or Task<> (its failure stays in a promise nobody reads). Thread-safe.
    template <class Fn>
    void Push(Fn fn) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>)
            PushAction(std::move(fn));
        else
            PushAsync(std::function<Task<>()>(std::move(fn)));
    }

    // As Push, and returns a task that completes once fn (and for Task<> its operation) has, or fails with
    // its failure; such failures do not raise UnhandledException. Thread-safe.
    template <class Fn>
    Task<> InvokeAsync(Fn fn) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>)
            return InvokeActionAsync(std::move(fn));
        else
            return InvokeFunctionAsync(std::function<Task<>()>(std::move(fn)));
    }

    // True once disposed, or when nothing is queued (a record being run does not count). Thread-safe.
    bool IsEmpty() const;
    // Completes when the pipe is idle (nothing queued and the worker waiting for work), at once when it is
    // already, or when it is disposed. Thread-safe.
    Task<> WaitAsync();

    // Stops the pipe: an idle worker wakes and ends; a busy one runs what is queued (also what is queued
    // meanwhile) and ends when the queue is empty. Records it never runs fail their tasks with
    // ObjectDisposedException, as do InvokeAsync calls made after it ended. Idempotent, thread-safe.
    void Dispose();

    // Failures of actions handed to Push, with the pipe (null once the pipe object is destroyed) and the
    // failure. Raised on the worker. Handlers may be added from any thread.
    static Event<TaskPipe*, std::exception_ptr>& UnhandledException();

    struct State;

private:
    void PushAction(std::function<void()> action);
    void PushAsync(std::function<Task<>()> function);
    Task<> InvokeActionAsync(std::function<void()> action);
    Task<> InvokeFunctionAsync(std::function<Task<>()> function);

    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
