#pragma once

#include <memory>
#include <vector>

#include "app/threading/Waiter.h"
#include "platform/base/Event.h"
#include "undo/base/UndoStack.h"

namespace Ostrel::Undo {

class IUndoDoc;

// The document's undo stack: push, undo, redo, restore of a stored history and rollback. Undo and redo
// first show the operation's page, then apply its start or final states and bring its area back into
// view. One per document; render thread.
class UndoService {
public:
    explicit UndoService(IUndoDoc& doc);
    UndoService(const UndoService&) = delete;
    UndoService& operator=(const UndoService&) = delete;

    // Raised after push, undo and redo.
    Event<const UndoBase::UndoableOperationInvokeEventArgs&>& OperationInvoked() { return m_operationInvoked; }
    // Raised after each restore.
    Event<const UndoBase::OperationRestoredEventArgs&>& OperationRestored() { return m_operationRestored; }

    IUndoDoc& Doc() const { return m_doc; }
    UndoBase::UndoStack& Stack() { return m_stack; }
    const UndoBase::UndoStack& Stack() const { return m_stack; }
    const UndoBase::UndoOperationPtr& CurrentOperation() const { return m_current; }

    // A pending delayed push (keyboard nudges), forced before any push, undo or redo.
    const std::shared_ptr<Waiter>& OperationWaiter() const { return m_waiter; }
    void SetOperationWaiter(std::shared_ptr<Waiter> waiter) { m_waiter = std::move(waiter); }

    // Records an operation whose change has already run; drops the redo tail.
    void Push(UndoBase::UndoOperationPtr operation);
    // Applies the start states of the current operation and moves back. When those states fail to apply,
    // the operation's final states are applied again, the position stays and the failure propagates.
    void Undo();
    // Applies the final states of the next operation and moves forward; a failure is handled as in Undo.
    void Redo();
    // Puts a stored operation on the stack and, with apply, re-applies its final states (selection,
    // enter-edit and instance-change post actions excepted).
    void Restore(UndoBase::UndoOperationPtr operation, bool apply, bool setCurrent);
    // Applies the start states without touching the stack or raising events.
    void Rollback(const UndoBase::UndoOperation& operation);
    void Clear();

    bool CanUndo() const { return m_stack.CanUndo(); }
    bool CanRedo() const { return m_stack.CanRedo(); }
    UndoBase::UndoOperationPtr OperationToUndo() const;
    // The done operations, oldest first.
    std::vector<UndoBase::UndoOperationPtr> UndoStack() const;

    bool TryExecuteOperationWaiter();
    // Shows the operation's page; true when it switched.
    bool TryRestorePage(const UndoBase::UndoOperation& operation);
    void TryRestoreViewState(const std::optional<UndoBase::OperationViewState>& view);

    void Dispose() { Clear(); }

private:
    // Applies states; on failure applies the compensating list again and rethrows.
    void ApplyOrCompensate(const UndoBase::StateList& states, const UndoBase::StateList& compensate, const char* what);

    IUndoDoc& m_doc;
    UndoBase::UndoStack m_stack;
    UndoBase::UndoOperationPtr m_current;
    std::shared_ptr<Waiter> m_waiter;
    Event<const UndoBase::UndoableOperationInvokeEventArgs&> m_operationInvoked;
    Event<const UndoBase::OperationRestoredEventArgs&> m_operationRestored;
};

} // namespace Ostrel::Undo
