#pragma once

#include <memory>
#include <vector>

#include "platform/base/Guid.h"
#include "undo/base/IState.h"

namespace Ostrel::Vaz {
class Layer;
class TextLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::Undo {

using IdPath = std::vector<Guid>;
using IdList = std::vector<Guid>;

// The layers to select, each by its id path (an instance's id followed by the override path for a layer
// inside it); an empty list clears the selection.
struct SelectionState : UndoBase::StateRecord<SelectionState, UndoBase::IUndoAction> {
    explicit SelectionState(std::vector<IdPath> ids) : Ids(std::move(ids)) {}
    std::vector<IdPath> Ids;
    bool operator==(const SelectionState&) const = default;
};

// Layers whose layout is recomputed.
struct UpdateLayoutState : UndoBase::StateRecord<UpdateLayoutState, UndoBase::IUndoAction> {
    explicit UpdateLayoutState(IdList ids) : Ids(std::move(ids)) {}
    IdList Ids;
    bool operator==(const UpdateLayoutState&) const = default;
};

// Instances rebuilt from their components.
struct RebuildState : UndoBase::StateRecord<RebuildState, UndoBase::IUndoAction> {
    explicit RebuildState(IdList ids) : Ids(std::move(ids)) {}
    IdList Ids;
    bool operator==(const RebuildState&) const = default;
};

// Instances whose set changed, reported to the components service.
struct InstancesChangedState : UndoBase::StateRecord<InstancesChangedState, UndoBase::IUndoAction> {
    explicit InstancesChangedState(IdList ids) : Ids(std::move(ids)) {}
    IdList Ids;
    bool operator==(const InstancesChangedState&) const = default;
};

// Text layers measured and drawn again.
struct RefreshTextState : UndoBase::StateRecord<RefreshTextState, UndoBase::IUndoAction> {
    explicit RefreshTextState(IdList ids) : Ids(std::move(ids)) {}
    IdList Ids;
    bool operator==(const RefreshTextState&) const = default;
};

// Opens the editor on the single selected layer.
struct EnterEditState : UndoBase::StateRecord<EnterEditState, UndoBase::IUndoAction> {
    bool operator==(const EnterEditState&) const = default;
};

// A group of states applied together, then pending instances are updated.
struct PostActionsState : UndoBase::StateRecord<PostActionsState> {
    explicit PostActionsState(UndoBase::StateList actions) : Actions(std::move(actions)) {}
    UndoBase::StateList Actions;
    bool operator==(const PostActionsState&) const = default;
};

using LayerList = std::vector<std::shared_ptr<Vaz::Layer>>;

// The post-action factories; each returns null when there is nothing to do (Attach ignores null).
class UndoActionsExtensions {
public:
    UndoActionsExtensions() = delete;

    static UndoBase::StatePtr GetSelectPostAction(const Vaz::Layer& layer);
    // Never null: no layers give a state that clears the selection.
    static UndoBase::StatePtr GetSelectPostAction(const LayerList& layers);
    static UndoBase::StatePtr GetUpdateLayoutPostAction(const Vaz::Layer& layer);
    static UndoBase::StatePtr GetUpdateLayoutPostAction(const LayerList& layers);
    static UndoBase::StatePtr GetRebuildInstancesOrUpdateLayoutPostAction(const Vaz::Layer* layer);
    static UndoBase::StateList GetRebuildInstancesOrUpdateLayoutPostAction(const LayerList& layers);
    static UndoBase::StatePtr TryGetRebuildInstancesPostAction(const Vaz::Layer& layer);
    static UndoBase::StatePtr TryGetRebuildInstancesPostAction(const LayerList& layers);
    static UndoBase::StatePtr GetRebuildInstancesPostAction(const Vaz::Layer& layer);
    static UndoBase::StatePtr GetRebuildInstancesPostAction(const LayerList& layers);
    static UndoBase::StatePtr GetOnInstancesChangedPostAction(const Vaz::Layer& layer);
    static UndoBase::StatePtr GetOnInstancesChangedPostAction(const LayerList& layers);
    static UndoBase::StatePtr GetTextRefreshWaitPostAction(const std::vector<std::shared_ptr<Vaz::TextLayer>>& texts);

    // The selection path of a layer: its id, or for a layer inside an instance the top instance's id and
    // the override path.
    static IdPath GetNodeSelectionIdArray(const Vaz::Layer& layer);
    // The outermost instance around a layer inside one, else null.
    static std::shared_ptr<Vaz::Layer> GetTopInstance(const Vaz::Layer& layer);
};

} // namespace Ostrel::Undo
