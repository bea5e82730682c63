#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/OperationViewState.h"
#include "platform/base/Guid.h"
#include "undo/base/IState.h"
#include "undo/base/OperationType.h"

namespace Ostrel::UndoBase {

using OperationViewState = Vaz::OperationViewState;

// One level of component editing: the override path of the edited layer inside its top instance (empty
// for the instance itself) and that instance.
struct ComponentEditorState {
    std::vector<Guid> InstanceTargetIds;
    Guid TopParentInstance;

    bool operator==(const ComponentEditorState&) const = default;
};

// One undoable step: its type, the states that take the document back (Start) and forward (Final), the
// view and component-editing context it was made in. Owned by the undo stack once pushed.
class UndoOperation {
public:
    UndoOperation() = default;
    explicit UndoOperation(OperationType type) : Type(type) {}

    OperationType Type = OperationType::Unknown;
    StateList Start;
    StateList Final;
    std::optional<OperationViewState> View;
    std::shared_ptr<const std::vector<ComponentEditorState>> ComponentEditor;
    // False until the change has run: the builder adds to Start before and to Final after.
    bool IsPerformed = false;
    // Set by the builder's conditional step: the next add is skipped.
    bool SkipNextAdd = false;

    OperationFlags Flags() const { return OperationTypeExtensions::GetFlags(Type); }

    // Drops the states, view and editing context from memory; the type stays.
    void Unload();
    // Takes the states, view and editing context of other (the reverse of Unload).
    void Load(const UndoOperation& other);

    // Type, Start, Final, View, ComponentEditor, IsPerformed, SkipNextAdd and Flags, for logs.
    std::string ToString() const;
};

using UndoOperationPtr = std::shared_ptr<UndoOperation>;

class UndoOperationExtensions {
public:
    UndoOperationExtensions() = delete;

    template <class T>
    static bool HasState(const StateList& states, bool a, bool b) {
        if (!a && !b) return false;
        for (const auto& state : states)
            if (dynamic_cast<const T*>(state.get())) return true;
        return false;
    }
    template <class T>
    static bool HasState(const UndoOperation& operation, bool inStart, bool inFinal) {
        return (inStart && HasState<T>(operation.Start, true, false)) ||
               (inFinal && HasState<T>(operation.Final, true, false));
    }
};

// Handed to the subscribers of the undo service's OperationInvoked.
struct UndoableOperationInvokeEventArgs {
    OperationEventType EventType;
    UndoOperationPtr Operation;
};

struct OperationRestoredEventArgs {
    UndoOperationPtr Operation;
    bool IsApply = false;
};

struct OperationPerformArgs {
    OperationType Type;
    OperationEventType EventType;
    StateList States;

    OperationFlags Flags() const { return OperationTypeExtensions::GetFlags(Type); }
};

} // namespace Ostrel::UndoBase
