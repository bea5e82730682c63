#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "app/threading/Blocker.h"
#include "platform/base/Event.h"
#include "undo/StateHandlerBase.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::Undo {

class IUndoDoc;
class UndoService;

// Applies state records to the document through one handler per record type, repairs tree placement
// after lists that move layers, and announces every applied operation. One per document; render thread.
class OperationService {
public:
    // Builds the handlers and follows the undo service's events.
    OperationService(IUndoDoc& doc, Undo::UndoService& undoService);
    ~OperationService();
    OperationService(const OperationService&) = delete;
    OperationService& operator=(const OperationService&) = delete;

    // Applies one record through the handler of its exact type; KeyNotFoundException without one.
    void ApplyState(const UndoBase::IState& state);
    // Applies the list in order and repairs tree placement. A failure is logged and swallowed in an
    // editable cloud document (the rest of the list is skipped); elsewhere it reaches the caller.
    void ApplyStates(const UndoBase::StateList& states);

    // Raised after every applied undo, redo, push, restore or received change.
    Event<const UndoBase::OperationPerformArgs&>& OperationPerformed() { return m_operationPerformed; }
    void RaiseOperationPerformed(const UndoBase::OperationPerformArgs& args) { m_operationPerformed.Raise(args); }
    // Held while a collaborator's change is applied: post actions then open no editor.
    Blocker& ChangeBlocker() { return m_changeBlocker; }

    // The handler registered for the record type, or null.
    IStateHandler* Handler(const std::type_info& type) const;
    int HandlerCount() const { return static_cast<int>(m_handlers.size()); }

    void Dispose();

private:
    void ValidateStates(const UndoBase::StateList& states);

    IUndoDoc& m_doc;
    std::unordered_map<std::type_index, std::unique_ptr<IStateHandler>> m_handlers;
    Event<const UndoBase::OperationPerformArgs&> m_operationPerformed;
    Blocker m_changeBlocker;
    Subscription m_invoked;
    Subscription m_restored;
};

// The table of handlers of one document: one per state record type.
class HandlersFactory {
public:
    HandlersFactory() = delete;
    static std::unordered_map<std::type_index, std::unique_ptr<IStateHandler>> MakeHandlers(IUndoDoc& doc);
};

} // namespace Ostrel::Undo
