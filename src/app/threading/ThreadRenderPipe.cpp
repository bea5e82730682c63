#include "app/threading/ThreadRenderPipe.h"

#include "app/threading/ContinuePipeAction.h"
#include "app/threading/SimplePipeAction.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

ThreadRenderPipe::ThreadRenderPipe(bool drainWhenQueued) : m_drainWhenQueued(drainWhenQueued) {}

ThreadRenderPipe::~ThreadRenderPipe() {
    if (m_thread.IsCurrent()) {
        m_thread.Stop();
    } else {
        // The marker runs after the drains already posted; nothing from outside reaches the thread after Stop.
        auto marker = RunAsync(m_thread, [] {});
        m_thread.Stop();
        marker.Wait();
    }
    std::deque<std::shared_ptr<IPipeAction>> left;
    {
        std::lock_guard lock(m_mutex);
        left.swap(m_queue);
    }
    for (auto& action : left) action->Abandon(std::make_exception_ptr(ObjectDisposedException("ThreadRenderPipe")));
}

bool ThreadRenderPipe::CheckAccess() const { return IExecutor::Current() == &m_context; }

void ThreadRenderPipe::Enqueue(std::shared_ptr<IPipeAction> action) {
    bool post = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
        if (m_drainWhenQueued && !m_drainPosted) {
            m_drainPosted = true;
            post = true;
        }
    }
    if (post) m_thread.Post([this] { Drain(); });
}

void ThreadRenderPipe::Push(std::function<void()> action) {
    if (CheckAccess())
        action();
    else
        Enqueue(std::make_shared<SimplePipeAction>(std::move(action)));
}

void ThreadRenderPipe::Add(std::function<void()> action) {
    Enqueue(std::make_shared<SimplePipeAction>(std::move(action)));
}

void ThreadRenderPipe::Add(std::function<void(const std::shared_ptr<void>&)> callback, std::shared_ptr<void> state) {
    Enqueue(std::make_shared<ContinuePipeAction>(std::move(callback), std::move(state)));
}

Task<> ThreadRenderPipe::RenderFrame() {
    return RunAsync(m_thread, [this] { Drain(); });
}

void ThreadRenderPipe::Drain() {
    ExecutorScope scope(&m_context);
    {
        std::lock_guard lock(m_mutex);
        m_drainPosted = false; // work queued from now on posts another drain
    }
    for (;;) {
        std::shared_ptr<IPipeAction> action;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) return;
            action = std::move(m_queue.front());
            m_queue.pop_front();
        }
        try {
            action->Invoke();
        } catch (...) {
            try {
                m_unhandled.Raise(*this, std::current_exception());
            } catch (...) {
                // A failing handler must not stop the drain.
            }
        }
    }
}

} // namespace Ostrel
