#include "undo/OperationBuilder.h"

#include <algorithm>

#include "gfx/SKRect.h"
#include "model/PageLayer.h"
#include "undo/IUndoDoc.h"
#include "undo/OperationService.h"
#include "undo/PostActionStates.h"
#include "undo/UndoService.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using B = OperationBuilderExtensions;

bool B::TakeSkip(Op& operation) {
    if (!operation.SkipNextAdd) return false;
    operation.SkipNextAdd = false;
    return true;
}

void B::Append(Op& operation, StatePtr state) {
    if (state) CurrentState(operation).push_back(std::move(state));
}

B::Op& B::If(Op& operation, bool condition) {
    operation.SkipNextAdd = !condition;
    return operation;
}

B::Op& B::With(Op& operation, StatePtr state) {
    if (TakeSkip(operation)) return operation;
    Append(operation, std::move(state));
    return operation;
}

B::Op& B::With(Op& operation, const StateList& states) {
    if (TakeSkip(operation)) return operation;
    for (const auto& state : states) Append(operation, state);
    return operation;
}

B::Op& B::With(Op& operation, const std::function<StatePtr(Op&)>& factory) {
    if (TakeSkip(operation)) return operation;
    Append(operation, factory(operation));
    return operation;
}

B::Op& B::WithOnStart(Op& operation, StatePtr state) {
    if (TakeSkip(operation)) return operation;
    if (state) {
        auto& list = CurrentState(operation);
        list.insert(list.begin(), std::move(state));
    }
    return operation;
}

B::Op& B::WithAddToStart(Op& operation, const StateList& states) {
    if (TakeSkip(operation)) return operation;
    auto& list = CurrentState(operation);
    std::size_t at = 0;
    for (const auto& state : states)
        if (state) list.insert(list.begin() + static_cast<std::ptrdiff_t>(at++), state);
    return operation;
}

B::Op& B::Invoke(Op& operation, const StateList& states, OperationService& service) {
    if (TakeSkip(operation)) return operation;
    for (const auto& state : states) {
        if (!state) continue;
        service.ApplyState(*state);
        Append(operation, state);
    }
    return operation;
}

B::Op& B::Perform(Op& operation, const std::function<void()>& action) {
    action();
    operation.IsPerformed = true;
    return operation;
}

B::Op& B::Perform(Op& operation, const std::function<void(Op&)>& action) {
    action(operation);
    operation.IsPerformed = true;
    return operation;
}

namespace {
bool IsSelection(const StatePtr& state) { return dynamic_cast<const SelectionState*>(state.get()) != nullptr; }
bool IsAction(const StatePtr& state) { return dynamic_cast<const IUndoAction*>(state.get()) != nullptr; }
} // namespace

B::Op& B::Attach(Op& operation, StatePtr postAction) {
    if (TakeSkip(operation)) return operation;
    if (!postAction) return operation;
    auto& list = CurrentState(operation);
    if (IsSelection(postAction)) std::erase_if(list, IsSelection);
    list.push_back(std::move(postAction));
    return operation;
}

B::Op& B::Attach(Op& operation, const StateList& postActions) {
    if (TakeSkip(operation)) return operation;
    for (const auto& action : postActions) {
        if (!action) continue;
        auto& list = CurrentState(operation);
        if (IsSelection(action)) std::erase_if(list, IsSelection);
        list.push_back(action);
    }
    return operation;
}

void B::ApplyViewState(Op& operation, UndoService& service) {
    if (HasFlag(operation.Flags(), OperationFlags::WithoutViewState)) return;
    auto& doc = service.Doc();
    auto page = doc.SelectedPage();
    operation.View = OperationViewState{page ? page->Id() : Guid(), doc.VisibleArea()};
    if (auto stack = doc.ComponentEditorStack()) operation.ComponentEditor = std::move(stack);
}

void B::ApplyActions(Op& operation, UndoService& service) {
    for (const auto& state : operation.Final)
        if (IsAction(state)) service.Doc().OperationService().ApplyState(*state);
}

void B::PushCore(std::shared_ptr<Op> operation, UndoService* service, bool applyActions) {
    if (!service || service->Doc().IsDisposed()) return;
    ApplyViewState(*operation, *service);
    if (applyActions) ApplyActions(*operation, *service);
    // Post actions run after the data states they follow.
    for (auto* list : {&operation->Start, &operation->Final}) {
        StateList ordered;
        ordered.reserve(list->size());
        std::copy_if(list->begin(), list->end(), std::back_inserter(ordered), [](auto& s) { return !IsAction(s); });
        std::copy_if(list->begin(), list->end(), std::back_inserter(ordered), IsAction);
        *list = std::move(ordered);
    }
    service->Push(std::move(operation));
}

void B::Push(std::shared_ptr<Op> operation, UndoService* service) { PushCore(std::move(operation), service, true); }

void B::PushWithoutActionsApply(std::shared_ptr<Op> operation, UndoService* service) {
    PushCore(std::move(operation), service, false);
}

void B::SendToOperation(Op& source, Op& target) {
    target.Final.insert(target.Final.end(), source.Final.begin(), source.Final.end());
    target.Start.insert(target.Start.begin(), source.Start.begin(), source.Start.end());
    source.IsPerformed = false;
}

} // namespace Ostrel::Undo
