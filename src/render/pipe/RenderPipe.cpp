#include "render/pipe/RenderPipe.h"

#include <mutex>

#include "app/logging/Logger.h"
#include "app/threading/ContinuePipeAction.h"
#include "app/threading/SimplePipeAction.h"
#include "gfx/SKCanvas.h"
#include "platform/base/Exceptions.h"
#include "render/ViewPort.h"

namespace Ostrel::Rendering {

namespace {

// A fire-and-forget action that needs the GPU context.
class ContextPipeAction final : public IPipeAction {
public:
    explicit ContextPipeAction(std::function<void()> action) : m_action(std::move(action)) {}
    void Invoke() override { m_action(); }

private:
    std::function<void()> m_action;
};

std::mutex s_hookMutex;
RenderPipe* s_hookOwner = nullptr;

// The view port's matrix, moved by where the view sits on its surface.
void SetViewTransform(gfx::SKCanvas& canvas, const ViewPort& viewport) {
    canvas.ResetMatrix();
    gfx::SKMatrix matrix = viewport.Matrix();
    matrix.transX += static_cast<float>(viewport.PixelRect().left);
    matrix.transY += static_cast<float>(viewport.PixelRect().top);
    canvas.SetMatrix(matrix);
}

} // namespace

// Many producers, one consumer (the render thread), no locks: each push swaps itself in as the head and then
// links the previous head to it; the consumer walks from the tail.
struct RenderPipe::Queue {
    struct Node {
        std::atomic<Node*> Next{nullptr};
        std::shared_ptr<IPipeAction> Action;
    };

    std::atomic<Node*> Head;
    Node* Tail;
    Node Stub;
    std::atomic<std::int64_t> Count{0};

    Queue() : Head(&Stub), Tail(&Stub) {}
    ~Queue() {
        while (TryPop()) {
        }
    }

    void Push(std::shared_ptr<IPipeAction> action) {
        Node* node = new Node;
        node->Action = std::move(action);
        Count.fetch_add(1, std::memory_order_release);
        Link(node);
    }

    void Link(Node* node) {
        node->Next.store(nullptr, std::memory_order_relaxed);
        Node* previous = Head.exchange(node, std::memory_order_acq_rel);
        previous->Next.store(node, std::memory_order_release);
    }

    bool Empty() const { return Count.load(std::memory_order_acquire) == 0; }

    // The oldest action; null when there is none or the next one is still being linked (it is taken next time).
    std::shared_ptr<IPipeAction> TryPop() {
        Node* tail = Tail;
        Node* next = tail->Next.load(std::memory_order_acquire);
        if (tail == &Stub) {
            if (!next) return nullptr;
            Tail = next;
            tail = next;
            next = next->Next.load(std::memory_order_acquire);
        }
        if (next) return Take(tail, next);
        if (tail != Head.load(std::memory_order_acquire)) return nullptr;
        Link(&Stub);
        next = tail->Next.load(std::memory_order_acquire);
        if (next) return Take(tail, next);
        return nullptr;
    }

    std::shared_ptr<IPipeAction> Take(Node* tail, Node* next) {
        Tail = next;
        auto action = std::move(tail->Action);
        delete tail;
        Count.fetch_sub(1, std::memory_order_acq_rel);
        return action;
    }
};

RenderPipe::RenderPipe(std::shared_ptr<IFrameRenderService> renderService, bool selfTicking)
    : m_queue(std::make_unique<Queue>()), m_renderService(std::move(renderService)), m_selfTicking(selfTicking) {
    std::lock_guard lock(s_hookMutex);
    s_hookOwner = this;
}

RenderPipe::~RenderPipe() {
    {
        std::lock_guard lock(s_hookMutex);
        if (s_hookOwner == this) s_hookOwner = nullptr;
    }
    if (m_thread.IsCurrent()) {
        m_thread.Stop();
    } else {
        // Ticks already asked for run first; nothing from outside reaches the thread after Stop.
        auto marker = RunAsync(m_thread, [] {});
        m_thread.Stop();
        marker.Wait();
    }
    auto disposed = std::make_exception_ptr(ObjectDisposedException("RenderPipe"));
    std::lock_guard lock(m_renderLock); // a frame on the compositor's thread may still be draining
    while (auto action = m_queue->TryPop()) action->Abandon(disposed);
}

bool RenderPipe::CheckAccess() const { return dynamic_cast<GlThreadContext*>(IExecutor::Current()) != nullptr; }

void RenderPipe::Enqueue(std::shared_ptr<IPipeAction> action) {
    m_queue->Push(std::move(action));
    if (m_selfTicking) RequestTick();
}

void RenderPipe::RequestTick() {
    if (m_tickPosted.exchange(true, std::memory_order_acq_rel)) return;
    m_thread.Post([this] {
        m_tickPosted.store(false, std::memory_order_release); // work queued from now on asks again
        RenderHook(nullptr);
    });
}

void RenderPipe::Push(std::function<void()> action) {
    if (CheckAccess())
        action();
    else
        Enqueue(std::make_shared<SimplePipeAction>(std::move(action)));
}

void RenderPipe::Add(std::function<void()> action) { Enqueue(std::make_shared<SimplePipeAction>(std::move(action))); }

void RenderPipe::Add(std::function<void(const std::shared_ptr<void>&)> callback, std::shared_ptr<void> state) {
    Enqueue(std::make_shared<ContinuePipeAction>(std::move(callback), std::move(state)));
}

void RenderPipe::AddNeedingContext(std::function<void()> action) {
    Enqueue(std::make_shared<ContextPipeAction>(std::move(action)));
}

void RenderPipe::Report(std::exception_ptr failure) {
    try {
        m_unhandled.Raise(*this, failure);
    } catch (...) {
        // A failing handler must not stop the drain.
    }
}

void RenderPipe::Drain() {
    while (auto action = m_queue->TryPop()) {
        if (dynamic_cast<ContextPipeAction*>(action.get()) && !GL::CurrentContext())
            GL::CurrentContext() = GL::LeaseContext();
        try {
            action->Invoke();
        } catch (...) {
            Report(std::current_exception());
        }
    }
}

void RenderPipe::DisposeContextIfCreatedHere(const std::shared_ptr<GpuContext>& frameContext) {
    if (frameContext) return; // the frame's own context belongs to the compositor
    auto& current = GL::CurrentContext();
    if (!current) return;
    try {
        current->Dispose();
        current.reset();
    } catch (const std::exception& e) {
        Logger::Log(Logger::FormatExceptionMessage(e), LogStatus::Fail, std::nullopt, 2);
    }
}

void RenderPipe::RenderHook(std::shared_ptr<GpuContext> frameContext) {
    if (m_queue->Empty()) return;
    std::lock_guard lock(m_renderLock);
    ExecutorScope scope(&m_context);
    GL::CurrentContext() = frameContext;
    Drain();
    DisposeContextIfCreatedHere(frameContext);
}

void RenderPipe::RenderFrame(std::shared_ptr<GpuContext> frameContext, gfx::SKCanvas& canvas, ViewPort& viewport) {
    std::lock_guard lock(m_renderLock);
    ExecutorScope scope(&m_context);
    try {
        GL::CurrentContext() = frameContext;
        Drain();
        SetViewTransform(canvas, viewport);
        if (m_renderService) m_renderService->RenderFrame(canvas, viewport);
    } catch (...) {
        Report(std::current_exception());
    }
    DisposeContextIfCreatedHere(frameContext);
}

Task<> RenderPipe::TickAsync() {
    return RunAsync(m_thread, [this] { RenderHook(nullptr); });
}

void RenderPipe::InvokeCompositionHook(std::shared_ptr<GpuContext> frameContext) {
    RenderPipe* owner;
    {
        std::lock_guard lock(s_hookMutex);
        owner = s_hookOwner;
    }
    if (owner) owner->RenderHook(std::move(frameContext));
}

InlineRenderPipe::InlineRenderPipe(std::shared_ptr<IFrameRenderService> renderService)
    : m_renderService(std::move(renderService)) {}

void InlineRenderPipe::Enqueue(std::shared_ptr<IPipeAction> action) {
    try {
        action->Invoke();
    } catch (...) {
        try {
            m_unhandled.Raise(*this, std::current_exception());
        } catch (...) {
        }
    }
}

void InlineRenderPipe::RenderHook(std::shared_ptr<GpuContext> frameContext) {
    GL::CurrentContext() = std::move(frameContext);
}

void InlineRenderPipe::RenderFrame(std::shared_ptr<GpuContext> frameContext, gfx::SKCanvas& canvas,
                                   ViewPort& viewport) {
    try {
        GL::CurrentContext() = frameContext;
        SetViewTransform(canvas, viewport);
        if (m_renderService) m_renderService->RenderFrame(canvas, viewport);
    } catch (...) {
        try {
            m_unhandled.Raise(*this, std::current_exception());
        } catch (...) {
        }
    }
    if (!frameContext && GL::CurrentContext()) {
        GL::CurrentContext()->Dispose();
        GL::CurrentContext().reset();
    }
}

} // namespace Ostrel::Rendering
