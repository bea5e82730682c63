// A render pipe over a dedicated thread, standing in until the scene renderer drives frames: it drains its
// queue on its own thread with its GlThreadContext installed, either as soon as work is queued or only
// when RenderFrame() asks.
#pragma once

#include "app/threading/GlThreadContext.h"
#include "app/threading/IPipe.h"
#include "platform/base/ThreadExecutor.h"

#include <deque>
#include <mutex>

namespace Ostrel {

class ThreadRenderPipe final : public IPipe {
public:
    // drainWhenQueued: false makes queued work wait for RenderFrame(), as it waits for a frame.
    explicit ThreadRenderPipe(bool drainWhenQueued = true);
    // Runs what the thread has already been asked to drain, then fails the tasks of records left over
    // with ObjectDisposedException.
    ~ThreadRenderPipe() override;
    ThreadRenderPipe(const ThreadRenderPipe&) = delete;
    ThreadRenderPipe& operator=(const ThreadRenderPipe&) = delete;

    bool CheckAccess() const override;
    void Enqueue(std::shared_ptr<IPipeAction> action) override;
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }

    // At once on the render thread inside a drain, else queued.
    void Push(std::function<void()> action) override;
    // Always queued.
    void Add(std::function<void()> action) override;
    void Add(std::function<void(const std::shared_ptr<void>&)> callback, std::shared_ptr<void> state) override;

    // Drains the queue on the render thread, as a frame does; completes once that drain has ended.
    // Thread-safe.
    Task<> RenderFrame();

    GlThreadContext& Context() { return m_context; }

private:
    void Drain();

    GlThreadContext m_context{*this};
    Event<IPipe&, std::exception_ptr> m_unhandled;
    const bool m_drainWhenQueued;
    std::mutex m_mutex;
    std::deque<std::shared_ptr<IPipeAction>> m_queue;
    bool m_drainPosted = false;
    ThreadExecutor m_thread{"ostrel-render"}; // last: joined first, while the rest still lives
};

} // namespace Ostrel
