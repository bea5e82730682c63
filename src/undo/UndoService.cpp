#include "undo/UndoService.h"

#include <algorithm>
#include <cmath>

#include "app/logging/Logger.h"
#include "gfx/SKRect.h"
#include "model/DocumentLayer.h"
#include "model/Layer.h"
#include "model/PageLayer.h"
#include "model/layout/LayoutService.h"
#include "undo/IUndoDoc.h"
#include "undo/OperationService.h"
#include "undo/PostActionStates.h"

namespace Ostrel::Undo {

using namespace UndoBase;

namespace {

constexpr const char* UndoFeature = "Undo       ";

void LogLine(const char* verb, const UndoOperation& operation, LogStatus status = LogStatus::Norm) {
    Logger::Log(std::string(verb) + OperationTypeExtensions::Identifier(operation.Type), status, UndoFeature);
}

// Shared edges count as intersecting.
bool Meets(const gfx::SKRect& a, const gfx::SKRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

UndoService::UndoService(IUndoDoc& doc) : m_doc(doc) {}

void UndoService::Push(UndoOperationPtr operation) {
    TryExecuteOperationWaiter();
    m_current = operation;
    m_stack.Push(operation, true);
    LogLine("Push: ", *operation);
    m_operationInvoked.Raise(UndoableOperationInvokeEventArgs{OperationEventType::Push, operation});
}

void UndoService::ApplyOrCompensate(const StateList& states, const StateList& compensate, const char* what) {
    try {
        m_doc.OperationService().ApplyStates(states);
    } catch (...) {
        // Some states may have applied: the other list is absolute, so applying it brings the document
        // back to where the stack says it is.
        try {
            m_doc.OperationService().ApplyStates(compensate);
        } catch (const std::exception& e) {
            Logger::Log(std::string(what) + " could not be taken back: " + e.what(), LogStatus::Fail, UndoFeature);
        }
        throw;
    }
}

void UndoService::Undo() {
    TryExecuteOperationWaiter();
    if (!m_stack.CanUndo()) return;
    if (TryRestorePage(*m_stack.PeekUndo())) return;
    auto operation = m_stack.Undo();
    m_current = operation;
    if (!operation) return;
    m_doc.ApplyEditorsState(*operation, true);
    try {
        ApplyOrCompensate(operation->Start, operation->Final, "Undo");
    } catch (const std::exception& e) {
        m_stack.MovePosition(+1);
        LogLine("Undo failed: ", *operation, LogStatus::Fail);
        throw;
    }
    TryRestoreViewState(operation->View);
    LogLine("Undo: ", *operation);
    m_operationInvoked.Raise(UndoableOperationInvokeEventArgs{OperationEventType::Undo, operation});
}

void UndoService::Redo() {
    if (TryExecuteOperationWaiter()) return;
    if (!m_stack.CanRedo()) return;
    if (TryRestorePage(*m_stack.PeekRedo())) return;
    auto operation = m_stack.Redo();
    m_current = operation;
    if (!operation) return;
    m_doc.ApplyEditorsState(*operation, false);
    try {
        ApplyOrCompensate(operation->Final, operation->Start, "Redo");
    } catch (const std::exception& e) {
        m_stack.MovePosition(-1);
        LogLine("Redo failed: ", *operation, LogStatus::Fail);
        throw;
    }
    auto* layout = dynamic_cast<Vaz::LayoutService*>(m_doc.DocumentRoot().LayoutService());
    if (layout && UndoOperationExtensions::HasState<UpdateLayoutState>(operation->Final, true, true))
        layout->SetDelayRestoreViewState(operation->View);
    else
        TryRestoreViewState(operation->View);
    LogLine("Redo: ", *operation);
    m_operationInvoked.Raise(UndoableOperationInvokeEventArgs{OperationEventType::Redo, operation});
}

void UndoService::Restore(UndoOperationPtr operation, bool apply, bool setCurrent) {
    m_current = operation;
    m_stack.Push(operation, setCurrent);
    if (apply) {
        TryRestorePage(*operation);
        m_doc.ApplyEditorsState(*operation, false);
        if (auto* layout = dynamic_cast<Vaz::LayoutService*>(m_doc.DocumentRoot().LayoutService()))
            layout->ExecuteLayoutPass();
        for (const auto& state : operation->Final) {
            auto* raw = state.get();
            if (dynamic_cast<const SelectionState*>(raw) || dynamic_cast<const EnterEditState*>(raw) ||
                dynamic_cast<const InstancesChangedState*>(raw))
                continue;
            m_doc.OperationService().ApplyState(*raw);
        }
        TryRestoreViewState(operation->View);
    }
    LogLine("Restore: ", *operation);
    m_operationRestored.Raise(OperationRestoredEventArgs{operation, apply});
}

void UndoService::Rollback(const UndoOperation& operation) {
    TryRestorePage(operation);
    m_doc.ApplyEditorsState(operation, true);
    m_doc.OperationService().ApplyStates(operation.Start);
    TryRestoreViewState(operation.View);
}

void UndoService::Clear() {
    m_stack.Clear();
    m_current.reset();
}

UndoOperationPtr UndoService::OperationToUndo() const { return m_stack.CanUndo() ? m_stack.PeekUndo() : nullptr; }

std::vector<UndoOperationPtr> UndoService::UndoStack() const {
    const auto& all = m_stack.Operations();
    auto done = static_cast<std::size_t>(std::clamp(m_stack.Position() + 1, 0, m_stack.Count()));
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(done)};
}

bool UndoService::TryExecuteOperationWaiter() {
    if (!m_waiter) return false;
    auto waiter = std::move(m_waiter);
    m_waiter.reset();
    waiter->ForceExecute();
    return true;
}

bool UndoService::TryRestorePage(const UndoOperation& operation) {
    if (!operation.View) return false;
    auto selected = m_doc.SelectedPage();
    if (selected && selected->Id() == operation.View->PageId) return false;
    for (const auto& page : m_doc.DocumentRoot().Pages()) {
        if (page->Id() != operation.View->PageId) continue;
        m_doc.SetSelectedPage(page);
        return true;
    }
    return false;
}

void UndoService::TryRestoreViewState(const std::optional<OperationViewState>& view) {
    if (!view) return;
    auto selected = m_doc.SelectedLayers();
    if (selected.empty()) {
        m_doc.ZoomToArea(view->VisibleArea, false);
        return;
    }
    gfx::SKRect bounds = selected.front()->GetBounds();
    for (const auto& layer : selected) {
        auto b = layer->GetBounds();
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                  std::max(bounds.bottom, b.bottom)};
    }
    if (Meets(bounds, m_doc.VisibleArea())) return;
    if (Meets(bounds, view->VisibleArea))
        m_doc.ZoomToArea(view->VisibleArea, true);
    else
        m_doc.ZoomToArea(bounds, true);
}

} // namespace Ostrel::Undo
