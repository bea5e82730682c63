#include "app/threading/GlTaskQueue.h"

#include "app/threading/GlThread.h"
#include "platform/base/WorkerPool.h"

#include <deque>
#include <mutex>
#include <optional>

namespace Ostrel {

struct GlTaskQueue::State {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::optional<TaskCompletionSource<>> wake; // exists only while the loop waits for work
    bool disposed = false;

    static Task<> RunLoop(std::shared_ptr<State> self) {
        for (;;) {
            std::function<void()> action;
            Task<> wakeUp;
            {
                std::lock_guard lock(self->mutex);
                if (!self->queue.empty()) {
                    action = std::move(self->queue.front());
                    self->queue.pop_front();
                } else if (self->disposed) {
                    break;
                } else {
                    // Made under the lock that Push queues under, so no push is lost.
                    self->wake.emplace();
                    wakeUp = self->wake->Task();
                }
            }
            if (wakeUp.IsValid()) {
                co_await wakeUp;
                // The disposed flag counts after a wake-up; between actions a busy loop goes on.
                std::lock_guard lock(self->mutex);
                if (self->disposed) break;
                continue;
            }
            std::shared_ptr<IPipe> pipe;
            std::exception_ptr failure;
            try {
                pipe = GlThread::Pipe();
                co_await pipe->InvokeAsync(std::move(action));
            } catch (...) {
                failure = std::current_exception();
            }
            // One failed action must not stop the queue: report it where the pipe's failures go.
            if (failure && pipe) {
                try {
                    pipe->UnhandledException().Raise(*pipe, failure);
                } catch (...) {
                }
            }
        }
    }
};

GlTaskQueue::GlTaskQueue() : GlTaskQueue(WorkerPool::Shared()) {}

GlTaskQueue::GlTaskQueue(IExecutor& executor) : m_state(std::make_shared<State>()) {
    RunAsync(executor, [state = m_state] { return State::RunLoop(state); });
}

GlTaskQueue::~GlTaskQueue() { Dispose(); }

void GlTaskQueue::Push(std::function<void()> action) {
    std::optional<TaskCompletionSource<>> toWake;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->queue.push_back(std::move(action));
        toWake.swap(m_state->wake);
    }
    if (toWake) toWake->TrySetResult();
}

void GlTaskQueue::Dispose() {
    std::optional<TaskCompletionSource<>> toWake;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->disposed) return;
        m_state->disposed = true;
        toWake.swap(m_state->wake);
    }
    if (toWake) toWake->TrySetResult();
}

} // namespace Ostrel
