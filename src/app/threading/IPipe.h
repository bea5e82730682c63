// The render pipe as the application sees it: a queue of actions that the render thread drains. The
// document model and the graphics context belong to that thread; other threads reach it through here.
#pragma once

#include "app/threading/IPipeAction.h"
#include "app/threading/PipeAction.h"
#include "app/threading/TaskPipeAction.h"
#include "platform/base/Event.h"
#include "platform/base/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace Ostrel {

class IPipe {
public:
    virtual ~IPipe() = default;

    // True on the render thread while the pipe drains its queue or draws (work handed in now may run at
    // once). A single-threaded pipe always says true. Thread-safe.
    virtual bool CheckAccess() const = 0;

    // Queues a record for the pipe's next drain; records run in queue order, a drain going on until the
    // queue is empty. A failure escaping a record raises UnhandledException and the next one runs.
    // Thread-safe.
    virtual void Enqueue(std::shared_ptr<IPipeAction> action) = 0;

    // Raised with the pipe and the failure when a queued action fails. Handlers may be added from any thread.
    virtual Event<IPipe&, std::exception_ptr>& UnhandledException() = 0;

    // A queueing pipe runs action at once on the render thread inside a drain, else queues it; a pipe that
    // does not queue (the default) runs it at once on the calling thread, failures reaching the caller.
    virtual void Push(std::function<void()> action) { action(); }
    // A queueing pipe always queues action (during a drain it runs later in the same drain); a pipe that
    // does not queue runs it at once.
    virtual void Add(std::function<void()> action) { action(); }
    // As Add, for a callback and the object it is called with.
    virtual void Add(std::function<void(const std::shared_ptr<void>&)> callback, std::shared_ptr<void> state) {
        callback(state);
    }

    // Runs fn on the render thread and returns a task of its result. fn returns a value (or void): on the
    // render thread inside a drain it runs at once and the task is already complete; otherwise it is queued.
    // fn returns a Task<T>: it is queued (or started at once by a pipe that does not queue) and the result
    // follows that task, fn (a capturing lambda coroutine, say) living until it ends. fn's failures arrive
    // through the returned task only. Thread-safe.
    template <class Fn>
    auto InvokeAsync(Fn fn) {
        using R = std::invoke_result_t<Fn&>;
        if constexpr (detail::IsTask<R>::value) {
            using T = typename R::ValueType;
            if (StartsAsyncInline()) {
                auto kept = std::make_shared<Fn>(std::move(fn)); // a lambda coroutine's captures
                try {
                    R operation = (*kept)();
                    operation.OnCompleted([kept] {});
                    return operation;
                } catch (...) {
                    return R::FromException(std::current_exception());
                }
            }
            auto action = std::make_shared<TaskPipeAction<T>>(std::move(fn));
            auto task = action->Task();
            Enqueue(action);
            return task;
        } else {
            if (CheckAccess()) {
                PipeAction<R> now(std::move(fn));
                now.Invoke();
                return now.Task();
            }
            auto action = std::make_shared<PipeAction<R>>(std::move(fn));
            auto task = action->Task();
            Enqueue(action);
            return task;
        }
    }

protected:
    // True for a pipe that starts asynchronous functions at once on the calling thread instead of queueing.
    virtual bool StartsAsyncInline() const { return false; }
};

} // namespace Ostrel
