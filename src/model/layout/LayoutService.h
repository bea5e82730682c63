#pragma once

#include <memory>
#include <optional>

#include "app/threading/Blocker.h"
#include "model/ILayoutService.h"
#include "model/OperationViewState.h"
#include "model/layout/LayoutPendingBag.h"
#include "model/layout/LayoutQueue.h"
#include "platform/base/Event.h"

namespace Ostrel {
class IPipe;
}

namespace Ostrel::Vaz {

class IBoundingBoxEditor;
class IDoc;
class IViewStateRestorer;

// The document's layout scheduler. A layer whose measure became invalid is queued for measuring and
// arranging, and one pass is posted to the render pipe; the pass measures and arranges each queued layer
// from its layout root downwards, then refreshes the bounding-box editor and the renderer. Within a pass
// a layer is queued at most three times and at most three inner passes of three measure/arrange cycles
// run, so layouts that keep invalidating each other stop; layers left over are laid out by follow-up
// passes the service requests itself (at most three in a row before it waits for the next outside
// invalidation). A pass that fails still ends, so the next invalidation starts a new one.
//
// Passes run on the render thread; an invalidation from another thread is handed to the pipe.
class LayoutService final : public ILayoutService {
public:
    static constexpr int MaxPerLoop = 3;
    static constexpr int MaxFollowUpPasses = 3;

    // pipe: the render pipe passes are posted to; null runs each pass at once.
    LayoutService(std::weak_ptr<IDoc> document, std::shared_ptr<IPipe> pipe);
    ~LayoutService() override;
    LayoutService(const LayoutService&) = delete;
    LayoutService& operator=(const LayoutService&) = delete;

    std::shared_ptr<IDoc> Doc() const { return m_document.lock(); }

    // Queues the layer and asks for a pass. Nothing for a layout layer without strategy that cannot take
    // part in a parent's layout, while SuspendBlocker is held, after Dispose, or for a hidden layer.
    void InvalidateMeasure(Layer& layer) override;
    // While held, invalidations are ignored; the holder lays the affected layers out itself afterwards.
    Ostrel::Blocker& Blocker() override { return m_suspendBlocker; }
    // Posts a pass unless one is queued or running.
    void QueueLayoutPass();
    // Runs the queued pass now (assistants, visibility toggling and undo restore force it this way).
    // Nothing when none is queued.
    void ExecuteLayoutPass();
    // A view state to restore once the next pass has run (after a redo); none keeps the current one.
    void SetDelayRestoreViewState(const std::optional<OperationViewState>& state);
    void Dispose();

    // Raised after every pass.
    Event<LayoutService&>& LayoutUpdated() { return m_layoutUpdated; }

    // Told at the end of every pass; the editing and undo areas set them.
    void SetBoundingBoxEditor(std::weak_ptr<IBoundingBoxEditor> editor) { m_boundingBoxEditor = std::move(editor); }
    void SetViewStateRestorer(std::weak_ptr<IViewStateRestorer> restorer) { m_viewStateRestorer = std::move(restorer); }

    LayoutQueue& MeasureQueue() { return m_measureQueue; }
    LayoutQueue& ArrangeQueue() { return m_arrangeQueue; }
    LayoutPendingBag& PendingBag() { return m_pendingBag; }
    bool IsPassQueued() const { return m_passQueued; }
    bool IsPassRunning() const { return m_passRunning; }
    bool IsDisposed() const { return m_disposed; }

private:
    void InnerLayoutPass();
    void MeasurePass();
    void ArrangePass();
    // Measures from the layer's layout root down.
    void Measure(Layer& layer);
    // Arranges from the layer's layout root down.
    void Arrange(Layer& layer);

    std::weak_ptr<IDoc> m_document;
    std::shared_ptr<IPipe> m_pipe;
    LayoutQueue m_measureQueue{true};
    LayoutQueue m_arrangeQueue{false};
    std::optional<OperationViewState> m_pendingViewState;
    Ostrel::Blocker m_suspendBlocker;
    LayoutPendingBag m_pendingBag;
    Event<LayoutService&> m_layoutUpdated;
    std::weak_ptr<IBoundingBoxEditor> m_boundingBoxEditor;
    std::weak_ptr<IViewStateRestorer> m_viewStateRestorer;
    // Lets posted passes and invalidations see that the service is gone.
    std::shared_ptr<LayoutService*> m_alive;
    int m_followUps = 0;
    bool m_disposed = false;
    bool m_passQueued = false;
    bool m_passRunning = false;
};

} // namespace Ostrel::Vaz
