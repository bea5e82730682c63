#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "undo/base/UndoOperation.h"

namespace Ostrel::Undo {

class OperationService;
class UndoService;

// The fluent steps that build an undo operation: states added before Perform go to the start list, those
// added after it to the final list; Push records the view and editing context, runs the final post actions
// and hands the operation to the undo service. Every add step obeys the skip rule of If; null states are
// never added. Render thread.
class OperationBuilderExtensions {
public:
    OperationBuilderExtensions() = delete;
    using Op = UndoBase::UndoOperation;
    using StatePtr = UndoBase::StatePtr;
    using StateList = UndoBase::StateList;

    static StateList& CurrentState(Op& operation) { return operation.IsPerformed ? operation.Final : operation.Start; }

    // Guards exactly the next add step: it is skipped when condition is false.
    static Op& If(Op& operation, bool condition);
    static Op& With(Op& operation, StatePtr state);
    static Op& With(Op& operation, const StateList& states);
    static Op& With(Op& operation, const std::function<StatePtr(Op&)>& factory);
    // One state per item, in order.
    template <class T>
    static Op& With(Op& operation, StatePtr (*factory)(T&, Op&), const std::vector<std::shared_ptr<T>>& items) {
        if (TakeSkip(operation)) return operation;
        for (const auto& item : items)
            if (item) Append(operation, factory(*item, operation));
        return operation;
    }
    template <class T>
    static Op& With(Op& operation, StatePtr (*factory)(T&, Op&), T& item) {
        if (TakeSkip(operation)) return operation;
        Append(operation, factory(item, operation));
        return operation;
    }
    static Op& WithOnStart(Op& operation, StatePtr state);
    static Op& WithAddToStart(Op& operation, const StateList& states);
    // Applies each state now and records it.
    static Op& Invoke(Op& operation, const StateList& states, OperationService& service);
    // Runs the change, then switches to the final list. No skip rule.
    static Op& Perform(Op& operation, const std::function<void()>& action);
    static Op& Perform(Op& operation, const std::function<void(Op&)>& action);
    // A selection post action replaces every earlier one of the list; other kinds accumulate.
    static Op& Attach(Op& operation, StatePtr postAction);
    static Op& Attach(Op& operation, const StateList& postActions);
    // Records the view and editing context, applies the final post actions, moves post actions behind the
    // data states and pushes. Nothing without an undo service or for a disposed document.
    static void Push(std::shared_ptr<Op> operation, UndoService* service);
    // The same without applying the final post actions.
    static void PushWithoutActionsApply(std::shared_ptr<Op> operation, UndoService* service);
    static void ApplyViewState(Op& operation, UndoService& service);
    static void ApplyActions(Op& operation, UndoService& service);
    // Merges an operation built separately into target instead of pushing it.
    static void SendToOperation(Op& source, Op& target);

private:
    static bool TakeSkip(Op& operation);
    static void Append(Op& operation, StatePtr state);
    static void PushCore(std::shared_ptr<Op> operation, UndoService* service, bool applyActions);
};

} // namespace Ostrel::Undo
