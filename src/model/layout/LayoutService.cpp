#include "model/layout/LayoutService.h"

#include <limits>

#include "app/threading/IPipe.h"
#include "model/IDoc.h"
#include "model/IRenderServiceBase.h"
#include "model/Layer.h"
#include "model/LayoutLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/IBoundingBoxEditor.h"
#include "model/layout/IViewStateRestorer.h"
#include "model/layout/LayoutHelper.h"

namespace Ostrel::Vaz {

namespace {

// The layer takes part in its parent's layout (and so is not a layout root).
bool TakesPartInParent(const Layer& layer) {
    return layer.CanLayout() && !layer.HasLayerFlag(LayerFlags::LayoutFixPos);
}

} // namespace

LayoutService::LayoutService(std::weak_ptr<IDoc> document, std::shared_ptr<IPipe> pipe)
    : m_document(std::move(document)),
      m_pipe(std::move(pipe)),
      m_pendingBag([this](Layer& layer) { InvalidateMeasure(layer); }),
      m_alive(std::make_shared<LayoutService*>(this)) {}

LayoutService::~LayoutService() { Dispose(); }

void LayoutService::InvalidateMeasure(Layer& layer) {
    if (m_pipe && !m_pipe->CheckAccess()) {
        // The model belongs to the render thread: flags and queues are changed there.
        auto held = std::static_pointer_cast<Layer>(layer.weak_from_this().lock());
        if (!held) return;
        std::weak_ptr<LayoutService*> alive = m_alive;
        m_pipe->Add([alive, held] {
            if (auto self = alive.lock()) (*self)->InvalidateMeasure(*held);
        });
        return;
    }
    if (!layer.CanLayout() && layer.IsLayoutLayer() && !layer.LayoutStrategy()) return;
    if (m_suspendBlocker.IsBlocked() || m_disposed || !layer.IsVisible()) return;
    layer.SetLayoutFlag(LayoutFlags::MeasureValid, false);
    layer.SetLayoutFlag(LayoutFlags::ArrangeValid, false);
    m_measureQueue.Enqueue(layer);
    m_arrangeQueue.Enqueue(layer);
    if (!m_passRunning) m_followUps = 0;
    QueueLayoutPass();
}

void LayoutService::QueueLayoutPass() {
    if (m_passQueued || m_passRunning) return;
    m_passQueued = true;
    if (!m_pipe) {
        ExecuteLayoutPass();
        return;
    }
    std::weak_ptr<LayoutService*> alive = m_alive;
    m_pipe->Add([alive] {
        if (auto self = alive.lock()) (*self)->ExecuteLayoutPass();
    });
}

void LayoutService::ExecuteLayoutPass() {
    if (m_disposed || !m_passQueued) return;
    if (!m_passRunning) {
        m_measureQueue.SetMaxPerLoop(MaxPerLoop);
        m_arrangeQueue.SetMaxPerLoop(MaxPerLoop);
        m_passRunning = true;
        try {
            for (int i = 0; i < 3; ++i) InnerLayoutPass();
        } catch (...) {
            // A failed pass still ends: otherwise the queued flag would stay set and no invalidation would
            // ever post a pass again.
            m_passRunning = false;
            m_measureQueue.EndLoop();
            m_arrangeQueue.EndLoop();
            m_passQueued = false;
            throw;
        }
        m_passRunning = false;
        m_measureQueue.EndLoop();
        m_arrangeQueue.EndLoop();
    }
    m_passQueued = false;
    m_layoutUpdated.Raise(*this);
    if (auto editor = m_boundingBoxEditor.lock()) editor->UpdateLayout();
    if (auto doc = m_document.lock())
        if (IRenderServiceBase* render = doc->RenderService()) render->Refresh(8);
    if (m_pendingViewState) {
        OperationViewState state = *m_pendingViewState;
        m_pendingViewState.reset();
        if (auto restorer = m_viewStateRestorer.lock()) restorer->TryRestoreViewState(state);
    }
    // Layers that hit the per-pass limit (or were queued too late in the pass) get a pass of their own.
    if (!m_disposed && (m_measureQueue.Count() > 0 || m_arrangeQueue.Count() > 0) && m_followUps < MaxFollowUpPasses) {
        ++m_followUps;
        QueueLayoutPass();
    }
}

void LayoutService::InnerLayoutPass() {
    for (int i = 0; i < 3; ++i) {
        MeasurePass();
        ArrangePass();
        if (m_measureQueue.Count() == 0) break;
    }
}

void LayoutService::MeasurePass() {
    while (auto layer = m_measureQueue.Dequeue()) {
        if (layer->HasLayoutFlag(LayoutFlags::MeasureValid) || layer->IsDisposed()) continue;
        Measure(*layer);
    }
}

void LayoutService::ArrangePass() {
    while (auto layer = m_arrangeQueue.Dequeue()) {
        if (layer->HasLayoutFlag(LayoutFlags::ArrangeValid) || layer->IsDisposed()) continue;
        Arrange(*layer);
    }
}

void LayoutService::Measure(Layer& layer) {
    if (TakesPartInParent(layer)) {
        Layer& parent = *layer.ParentLayer();
        parent.SetLayoutFlag(LayoutFlags::MeasureValid, false);
        Measure(parent);
    }
    if (layer.HasLayoutFlag(LayoutFlags::MeasureValid)) return;
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (!TakesPartInParent(layer)) {
        auto* autoLayout = layer.IsLayoutLayer() ? dynamic_cast<AutoLayoutStrategy*>(layer.LayoutStrategy()) : nullptr;
        if (autoLayout)
            layer.Measure(autoLayout->HorizontalSizing() == SizingMode::Fixed ? layer.Width() : inf,
                          autoLayout->VerticalSizing() == SizingMode::Fixed ? layer.Height() : inf);
        else
            layer.Measure(inf, inf);
        return;
    }
    if (const auto& previous = layer.LayoutProperties().PreviousMeasure)
        layer.Measure(previous->width, previous->height);
}

void LayoutService::Arrange(Layer& layer) {
    if (TakesPartInParent(layer)) {
        Layer& parent = *layer.ParentLayer();
        parent.SetLayoutFlag(LayoutFlags::ArrangeValid, false);
        Arrange(parent);
    }
    if (layer.HasLayoutFlag(LayoutFlags::ArrangeValid)) return;
    if (!TakesPartInParent(layer)) {
        layer.Arrange(LayoutHelper::GetRightResizeReasons(layer), layer.GetDesiredArrangeRect());
        return;
    }
    if (const auto& previous = layer.LayoutProperties().PreviousArrange)
        layer.Arrange(LayoutHelper::GetRightResizeReasons(*layer.ParentLayer()), *previous);
}

void LayoutService::SetDelayRestoreViewState(const std::optional<OperationViewState>& state) {
    if (state) m_pendingViewState = state;
}

void LayoutService::Dispose() {
    m_disposed = true;
    m_measureQueue.Dispose();
    m_arrangeQueue.Dispose();
}

} // namespace Ostrel::Vaz
