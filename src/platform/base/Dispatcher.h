// The UI thread's work queue: an executor bound to the thread that created it, run by that thread's loop
// (RunPending between waits). The window loop wakes through the wake handler when work arrives.
#pragma once

#include "platform/base/Executor.h"
#include "platform/base/Task.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Ostrel {

class IClock;

// Higher runs first; FIFO within one priority. The UI toolkit runs its layout pass at Layout and records
// and hands over its frames at Render, so work queued at Normal or above runs before both.
enum class DispatcherPriority : int {
    SystemIdle = 1,
    ApplicationIdle = 2,
    ContextIdle = 3,
    Background = 4,
    Input = 5,
    Loaded = 6,
    Render = 7,
    Layout = 8,
    DataBind = 9,
    Normal = 10,
    Send = 11,
};

class Dispatcher final : public IExecutor {
public:
    // Binds to the calling thread and becomes its IExecutor::Current() until destroyed there (the previous
    // one is then restored).
    Dispatcher();
    ~Dispatcher() override;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Creates the process-wide UI dispatcher on the calling thread, once; later calls return it.
    static Dispatcher& InitializeUIThread();
    // The process-wide UI dispatcher; InvalidOperationException before InitializeUIThread().
    static Dispatcher& UIThread();
    static bool HasUIThread();
    // The dispatcher whose work the calling thread runs (or that was made on it), else the process-wide UI
    // dispatcher; null when there is neither. Lets code made for the UI thread run under a test's dispatcher.
    static Dispatcher* CurrentOrUIThread();

    // Queues action; thread-safe. Dropped after Shutdown().
    void Post(std::function<void()> action) override { Post(std::move(action), DispatcherPriority::Normal); }
    void Post(std::function<void()> action, DispatcherPriority priority);

    // Queues fn and returns a task of its result (unwrapped when fn returns a Task); fn's exceptions fault
    // the task. fn lives until the task completes (safe for capturing lambda coroutines). Thread-safe.
    template <class Fn>
    auto InvokeAsync(Fn fn, DispatcherPriority priority = DispatcherPriority::Normal) {
        using R = typename detail::UnwrapTask<std::invoke_result_t<Fn&>>::Type;
        TaskCompletionSource<R> tcs;
        auto result = tcs.Task();
        auto shared = std::make_shared<Fn>(std::move(fn));
        Post([tcs, shared]() mutable { detail::CompleteWith(tcs, *shared); }, priority);
        result.OnCompleted([shared] {}); // keeps a lambda coroutine's captures alive
        return result;
    }

    // Runs fn now when on the dispatcher's thread; otherwise queues it at Send priority and blocks until it
    // has run (not for the render thread or anything the UI thread may wait on). Rethrows fn's exception.
    template <class Fn>
    auto Invoke(Fn fn) {
        if (CheckAccess()) return fn();
        return InvokeAsync(std::move(fn), DispatcherPriority::Send).Get();
    }

    // Runs action at once when on the dispatcher's thread (its exception reaches the caller; the task is
    // complete); otherwise queues it at Normal priority, above layout and render, in the order of the calls,
    // and returns a task that completes when it has run (faulted with its exception). Thread-safe.
    Task<> Run(std::function<void()> action);
    // The same for asynchronous work: the task completes with the function's own task.
    Task<> Run(std::function<Task<>()> function);

    // Completes after the work queued before it at priority or above has run: awaiting it on the dispatcher's
    // thread lets that work (an input event being handled, a layout pass) finish first. Thread-safe.
    Task<> Yield(DispatcherPriority priority = DispatcherPriority::Background);

    // The clock of this dispatcher's timers and delays: the system clock unless a test or a headless host
    // sets another one. The clock must outlive its use here. Set it before timers start.
    IClock& Clock() const;
    void SetClock(IClock& clock);

    bool IsCurrent() const override { return CheckAccess(); }
    // True on the dispatcher's thread. Thread-safe.
    bool CheckAccess() const;
    // Throws InvalidOperationException off the dispatcher's thread.
    void VerifyAccess() const;

    // Runs the work queued before the call, highest priority first; work queued meanwhile waits for the
    // next call, so self-posting work cannot starve the loop. Returns how many actions ran. An action's
    // exception goes to the unhandled-exception handler when set, otherwise it is rethrown (the rest stays
    // queued). Dispatcher thread only.
    std::size_t RunPending();
    // Blocks until work is queued, the timeout passes or Shutdown(); true when work is queued.
    // Dispatcher thread only.
    bool WaitForWork(std::chrono::milliseconds timeout);
    // Runs queued work until condition() holds (checked between actions, and every few milliseconds while
    // idle) or timeout passes; returns condition(). For tests and modal loops. Dispatcher thread only.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    bool HasPendingWork() const;

    // Drops queued work, refuses new work and wakes WaitForWork. Thread-safe.
    void Shutdown();
    bool HasShutdownStarted() const;

    // Called on the posting thread after each Post, so a loop blocked in its own event wait can wake.
    // Thread-safe; the handler must be cheap and thread-safe.
    void SetWakeHandler(std::function<void()> handler);
    // Receives exceptions escaping actions run by RunPending (dispatcher thread).
    void SetUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    IExecutor* m_previousCurrent;
};

} // namespace Ostrel
