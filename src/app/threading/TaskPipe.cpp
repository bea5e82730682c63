#include "app/threading/TaskPipe.h"

#include "app/threading/AsyncPipeAction.h"
#include "app/threading/PipeAction.h"
#include "app/threading/SimplePipeAction.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Ostrel {

namespace {

// One queued record: a pipe action, or the pipe's own asynchronous record.
struct Record {
    std::shared_ptr<IPipeAction> action;
    std::shared_ptr<AsyncPipeAction> async;
};

std::exception_ptr DisposedFailure() { return std::make_exception_ptr(ObjectDisposedException("TaskPipe")); }

} // namespace

struct TaskPipe::State {
    mutable std::mutex mutex;
    std::deque<Record> queue;
    // Exists only while the worker waits for work; whoever queues next completes it.
    std::optional<TaskCompletionSource<>> wake;
    bool disposed = false;
    bool ended = false;
    std::vector<TaskCompletionSource<>> idleWaiters;

    // The pipe object for UnhandledException; cleared by its destructor, which waits for a raise under way.
    TaskPipe* owner = nullptr;
    int raising = 0;
    std::thread::id raisingThread;
    std::condition_variable raised;

    // Queues a record, or reports false once the worker has ended.
    bool Enqueue(Record record) {
        std::optional<TaskCompletionSource<>> toWake;
        {
            std::lock_guard lock(mutex);
            if (ended) return false;
            queue.push_back(std::move(record));
            toWake.swap(wake);
        }
        if (toWake) toWake->TrySetResult();
        return true;
    }

    void RaiseUnhandled(std::exception_ptr failure) {
        TaskPipe* sender;
        {
            std::lock_guard lock(mutex);
            sender = owner;
            ++raising;
            raisingThread = std::this_thread::get_id();
        }
        try {
            UnhandledException().Raise(sender, failure);
        } catch (...) {
            // A failing handler must not stop the pipe.
        }
        {
            std::lock_guard lock(mutex);
            if (--raising == 0) raisingThread = {};
        }
        raised.notify_all();
    }

    // Ends the worker: fails whatever is still queued and releases WaitAsync callers.
    void End() {
        std::deque<Record> abandoned;
        std::vector<TaskCompletionSource<>> waiters;
        {
            std::lock_guard lock(mutex);
            ended = true;
            wake.reset();
            abandoned.swap(queue);
            waiters.swap(idleWaiters);
        }
        for (auto& record : abandoned) {
            if (record.async)
                record.async->Abandon(DisposedFailure());
            else
                record.action->Abandon(DisposedFailure());
        }
        for (auto& waiter : waiters) waiter.TrySetResult();
    }

    bool IsDisposed() {
        std::lock_guard lock(mutex);
        return disposed;
    }

    // The disposed flag is read at the start and after each wake-up; between records a busy worker goes on.
    static Task<> RunLoop(std::shared_ptr<State> self) {
        if (self->IsDisposed()) {
            self->End();
            co_return;
        }
        for (;;) {
            Record record;
            Task<> wakeUp;
            {
                std::unique_lock lock(self->mutex);
                if (!self->queue.empty()) {
                    record = std::move(self->queue.front());
                    self->queue.pop_front();
                } else if (self->disposed) {
                    lock.unlock();
                    self->End();
                    co_return;
                } else {
                    // The signal is made under the same lock producers queue under, so a record queued
                    // from now on finds it and completes it: no push is lost.
                    self->wake.emplace();
                    wakeUp = self->wake->Task();
                }
            }
            if (wakeUp.IsValid()) {
                self->ReleaseIdleWaiters();
                co_await wakeUp;
                if (self->IsDisposed()) {
                    self->End();
                    co_return;
                }
                continue;
            }
            if (record.async) {
                co_await record.async->RunAsync();
                continue;
            }
            try {
                record.action->Invoke();
            } catch (...) {
                self->RaiseUnhandled(std::current_exception());
            }
        }
    }

    void ReleaseIdleWaiters() {
        std::vector<TaskCompletionSource<>> waiters;
        {
            std::lock_guard lock(mutex);
            waiters.swap(idleWaiters);
        }
        for (auto& waiter : waiters) waiter.TrySetResult();
    }
};

Event<TaskPipe*, std::exception_ptr>& TaskPipe::UnhandledException() {
    static auto* event = new Event<TaskPipe*, std::exception_ptr>(); // outlives every pipe
    return *event;
}

TaskPipe::TaskPipe() : TaskPipe(WorkerPool::Shared()) {}

TaskPipe::TaskPipe(IExecutor& executor) : m_state(std::make_shared<State>()) {
    m_state->owner = this;
    RunAsync(executor, [state = m_state] { return State::RunLoop(state); });
}

TaskPipe::~TaskPipe() {
    Dispose();
    std::unique_lock lock(m_state->mutex);
    m_state->owner = nullptr;
    if (m_state->raisingThread != std::this_thread::get_id())
        m_state->raised.wait(lock, [&] { return m_state->raising == 0; });
}

void TaskPipe::PushAction(std::function<void()> action) {
    m_state->Enqueue(Record{std::make_shared<SimplePipeAction>(std::move(action)), nullptr});
}

void TaskPipe::PushAsync(std::function<Task<>()> function) {
    m_state->Enqueue(Record{nullptr, std::make_shared<AsyncPipeAction>(std::move(function))});
}

Task<> TaskPipe::InvokeActionAsync(std::function<void()> action) {
    auto record = std::make_shared<PipeAction<>>(std::move(action));
    if (!m_state->Enqueue(Record{record, nullptr})) return Task<>::FromException(DisposedFailure());
    return record->Task();
}

Task<> TaskPipe::InvokeFunctionAsync(std::function<Task<>()> function) {
    auto record = std::make_shared<AsyncPipeAction>(std::move(function));
    if (!m_state->Enqueue(Record{nullptr, record})) return Task<>::FromException(DisposedFailure());
    return record->Task();
}

bool TaskPipe::IsEmpty() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->disposed || m_state->queue.empty();
}

Task<> TaskPipe::WaitAsync() {
    std::lock_guard lock(m_state->mutex);
    if (m_state->disposed || (m_state->queue.empty() && m_state->wake)) return Task<>::CompletedTask();
    m_state->idleWaiters.emplace_back();
    return m_state->idleWaiters.back().Task();
}

void TaskPipe::Dispose() {
    std::optional<TaskCompletionSource<>> toWake;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->disposed) return;
        m_state->disposed = true;
        toWake.swap(m_state->wake);
    }
    if (toWake) toWake->TrySetResult();
    m_state->ReleaseIdleWaiters();
}

} // namespace Ostrel
