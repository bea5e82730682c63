#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "app/threading/GlThreadContext.h"
#include "app/threading/IPipe.h"
#include "platform/base/ThreadExecutor.h"
#include "render/pipe/GL.h"

namespace gfx {
class SKCanvas;
}

namespace Ostrel::Rendering {

class ViewPort;

// What draws a canvas frame once the pipe has drained its queue and set the view transform (the render service).
class IFrameRenderService {
public:
    virtual ~IFrameRenderService() = default;
    virtual void RenderFrame(gfx::SKCanvas& canvas, ViewPort& viewport) = 0;
};

// The per-frame entry that the canvas calls on the render thread.
class IFrameRenderer {
public:
    virtual ~IFrameRenderer() = default;
    virtual void RenderFrame(std::shared_ptr<GpuContext> frameContext, gfx::SKCanvas& canvas, ViewPort& viewport) = 0;
};

// The one road to the render thread: the model, the overlay tree and the GPU belong to that thread, and every
// other thread hands it work as actions. Actions wait in a lock-free queue and run in order on the render
// thread, at every composition tick (RenderHook) and before every canvas frame (RenderFrame); code already on
// the render thread runs inline through Push and InvokeAsync. A failing fire-and-forget action is reported
// through UnhandledException and the rest still run; an InvokeAsync action fails its task instead.
//
// The render thread is the pipe's own thread; the compositor's thread draws canvas frames. Both count as the
// render thread, one at a time: drains and frames hold one lock, so actions and frames never overlap. Until a
// compositor drives ticks, work queued from another thread asks for a tick itself.
class RenderPipe final : public IPipe, public IFrameRenderer {
public:
    // renderService may be null (then frames only drain and set the transform); selfTicking: queued work asks the
    // render thread for a tick (off when a compositor calls RenderHook).
    explicit RenderPipe(std::shared_ptr<IFrameRenderService> renderService = nullptr, bool selfTicking = true);
    // Stops the render thread; tasks of actions that never ran fail with ObjectDisposedException.
    ~RenderPipe() override;
    RenderPipe(const RenderPipe&) = delete;
    RenderPipe& operator=(const RenderPipe&) = delete;

    // True on a thread whose current executor is a render-thread context (the pipe installs its own while it
    // drains and draws).
    bool CheckAccess() const override;
    void Enqueue(std::shared_ptr<IPipeAction> action) override;
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }
    void Push(std::function<void()> action) override;
    void Add(std::function<void()> action) override;
    void Add(std::function<void(const std::shared_ptr<void>&)> callback, std::shared_ptr<void> state) override;
    // As Add, for work that needs the GPU context: when no frame context is current as it runs, a lease is taken
    // for the drain and given back after it.
    void AddNeedingContext(std::function<void()> action);

    // A composition tick: when work is queued, drains it with frameContext (null: the tick drew nothing) as the
    // current GPU context. An empty queue costs one look and touches nothing. The pipe's or the compositor's
    // thread; waits while the other drains or draws.
    void RenderHook(std::shared_ptr<GpuContext> frameContext);
    // A canvas frame: drains the queue, sets the canvas's transform to the view port's matrix moved by its pixel
    // origin, and has the render service draw. Failures are reported through UnhandledException. The pipe's or
    // the compositor's thread; waits while the other drains or draws.
    void RenderFrame(std::shared_ptr<GpuContext> frameContext, gfx::SKCanvas& canvas, ViewPort& viewport) override;

    // The render thread, for the canvas to call RenderFrame on.
    IExecutor& RenderThread() { return m_thread; }
    // Completes after a tick on the render thread has drained what was queued before the call.
    Task<> TickAsync();

    // The process-wide composition render hook: the last pipe built.
    static void InvokeCompositionHook(std::shared_ptr<GpuContext> frameContext);

protected:
    // Asynchronous functions start at once on the render thread, inside a drain.
    bool StartsAsyncInline() const override { return CheckAccess(); }

private:
    struct Queue;

    void Drain();
    void Report(std::exception_ptr failure);
    void DisposeContextIfCreatedHere(const std::shared_ptr<GpuContext>& frameContext);
    void RequestTick();

    std::unique_ptr<Queue> m_queue;
    // Held by whichever thread drains or draws: the queue has one consumer and the model one owner at a time.
    // Recursive: an action may tick or draw again on its own thread.
    std::recursive_mutex m_renderLock;
    std::shared_ptr<IFrameRenderService> m_renderService;
    GlThreadContext m_context{*this};
    Event<IPipe&, std::exception_ptr> m_unhandled;
    const bool m_selfTicking;
    std::atomic<bool> m_tickPosted{false};
    ThreadExecutor m_thread{"ostrel-render"}; // last: joined first, while the rest still lives
};

// The pipe of a single-threaded host: every operation runs at once on the calling thread.
class InlineRenderPipe final : public IPipe, public IFrameRenderer {
public:
    explicit InlineRenderPipe(std::shared_ptr<IFrameRenderService> renderService = nullptr);

    bool CheckAccess() const override { return true; }
    void Enqueue(std::shared_ptr<IPipeAction> action) override;
    Event<IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }
    void RenderHook(std::shared_ptr<GpuContext> frameContext);
    void RenderFrame(std::shared_ptr<GpuContext> frameContext, gfx::SKCanvas& canvas, ViewPort& viewport) override;

protected:
    bool StartsAsyncInline() const override { return true; }

private:
    std::shared_ptr<IFrameRenderService> m_renderService;
    Event<IPipe&, std::exception_ptr> m_unhandled;
};

} // namespace Ostrel::Rendering
