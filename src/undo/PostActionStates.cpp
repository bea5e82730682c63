#include "undo/PostActionStates.h"

#include <algorithm>

#include "model/DocumentLayer.h"
#include "model/Layer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentsHelper.h"
#include "model/components/ComponentsService.h"
#include "model/components/InstanceLayer.h"
#include "undo/HandlerTable.h"
#include "undo/LayerLookup.h"
#include "undo/OperationService.h"

namespace Ostrel::Undo {

using namespace UndoBase;
using Vaz::Layer;

namespace {

template <class T, class... Args>
StatePtr MakeAction(Args&&... args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

void AddUnique(IdList& ids, const Guid& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// The instance a layer stands for when rebuilt: its outermost instance, or itself when it is one.
std::shared_ptr<Layer> InstanceOf(const Layer& layer) {
    if (layer.InsideInstance()) return UndoActionsExtensions::GetTopInstance(layer);
    if (layer.Kind() == Vaz::LayerKind::Instance)
        return std::const_pointer_cast<Layer>(std::static_pointer_cast<const Layer>(layer.shared_from_this()));
    return nullptr;
}

} // namespace

std::shared_ptr<Layer> UndoActionsExtensions::GetTopInstance(const Layer& layer) {
    if (!layer.InsideInstance()) return nullptr;
    auto* top = Vaz::ComponentsHelper::GetTopInstance(layer);
    return top ? std::static_pointer_cast<Layer>(top->shared_from_this()) : nullptr;
}

IdPath UndoActionsExtensions::GetNodeSelectionIdArray(const Layer& layer) {
    if (layer.InsideInstance()) return Vaz::ComponentsHelper::GetGeneratedTargetSelectionIds(layer);
    return {layer.Id()};
}

StatePtr UndoActionsExtensions::GetSelectPostAction(const Layer& layer) {
    return MakeAction<SelectionState>(std::vector<IdPath>{GetNodeSelectionIdArray(layer)});
}

StatePtr UndoActionsExtensions::GetSelectPostAction(const LayerList& layers) {
    std::vector<IdPath> ids;
    for (const auto& layer : layers)
        if (layer) ids.push_back(GetNodeSelectionIdArray(*layer));
    return MakeAction<SelectionState>(std::move(ids));
}

StatePtr UndoActionsExtensions::GetUpdateLayoutPostAction(const Layer& layer) {
    if (layer.InsideInstance()) {
        auto top = GetTopInstance(layer);
        return top ? MakeAction<UpdateLayoutState>(IdList{top->Id()}) : nullptr;
    }
    return MakeAction<UpdateLayoutState>(IdList{layer.Id()});
}

StatePtr UndoActionsExtensions::GetUpdateLayoutPostAction(const LayerList& layers) {
    IdList ids;
    for (const auto& layer : layers) {
        if (!layer) continue;
        auto top = layer->InsideInstance() ? GetTopInstance(*layer) : nullptr;
        AddUnique(ids, top ? top->Id() : layer->Id());
    }
    return ids.empty() ? nullptr : MakeAction<UpdateLayoutState>(std::move(ids));
}

StatePtr UndoActionsExtensions::GetRebuildInstancesOrUpdateLayoutPostAction(const Layer* layer) {
    if (!layer) return nullptr;
    if (auto instance = InstanceOf(*layer)) return MakeAction<RebuildState>(IdList{instance->Id()});
    if (layer->InsideInstance()) return nullptr;
    return MakeAction<UpdateLayoutState>(IdList{layer->Id()});
}

StateList UndoActionsExtensions::GetRebuildInstancesOrUpdateLayoutPostAction(const LayerList& layers) {
    StateList result;
    IdList rebuild;
    std::vector<const Layer*> instances;
    for (const auto& layer : layers) {
        if (!layer) continue;
        if (auto instance = InstanceOf(*layer)) {
            rebuild.push_back(instance->Id());
            instances.push_back(instance.get());
        }
    }
    if (!rebuild.empty()) result.push_back(MakeAction<RebuildState>(std::move(rebuild)));
    IdList rest;
    for (const auto& layer : layers) {
        if (!layer || std::find(instances.begin(), instances.end(), layer.get()) != instances.end()) continue;
        AddUnique(rest, layer->Id());
    }
    if (!rest.empty()) result.push_back(MakeAction<UpdateLayoutState>(std::move(rest)));
    return result;
}

StatePtr UndoActionsExtensions::TryGetRebuildInstancesPostAction(const Layer& layer) {
    auto instance = InstanceOf(layer);
    return instance ? MakeAction<RebuildState>(IdList{instance->Id()}) : nullptr;
}

StatePtr UndoActionsExtensions::TryGetRebuildInstancesPostAction(const LayerList& layers) {
    IdList ids;
    for (const auto& layer : layers)
        if (layer)
            if (auto instance = InstanceOf(*layer)) ids.push_back(instance->Id());
    return ids.empty() ? nullptr : MakeAction<RebuildState>(std::move(ids));
}

StatePtr UndoActionsExtensions::GetRebuildInstancesPostAction(const Layer& layer) {
    return MakeAction<RebuildState>(IdList{layer.Id()});
}

StatePtr UndoActionsExtensions::GetRebuildInstancesPostAction(const LayerList& layers) {
    IdList ids;
    for (const auto& layer : layers)
        if (layer) ids.push_back(layer->Id());
    return ids.empty() ? nullptr : MakeAction<RebuildState>(std::move(ids));
}

StatePtr UndoActionsExtensions::GetOnInstancesChangedPostAction(const Layer& layer) {
    return MakeAction<InstancesChangedState>(IdList{layer.Id()});
}

StatePtr UndoActionsExtensions::GetOnInstancesChangedPostAction(const LayerList& layers) {
    IdList ids;
    for (const auto& layer : layers)
        if (layer) ids.push_back(layer->Id());
    return ids.empty() ? nullptr : MakeAction<InstancesChangedState>(std::move(ids));
}

StatePtr UndoActionsExtensions::GetTextRefreshWaitPostAction(
    const std::vector<std::shared_ptr<Vaz::TextLayer>>& texts) {
    IdList ids;
    for (const auto& text : texts)
        if (text && !text->InsideInstance()) ids.push_back(text->Id());
    return ids.empty() ? nullptr : MakeAction<RefreshTextState>(std::move(ids));
}

namespace {

std::vector<std::shared_ptr<Layer>> Resolve(IUndoDoc& doc, const IdList& ids) {
    std::vector<std::shared_ptr<Layer>> layers;
    for (const auto& id : ids)
        if (auto layer = FindLayer(doc, id)) layers.push_back(std::move(layer));
    return layers;
}

class SelectionHandler : public StateHandlerBase<SelectionState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const SelectionState& s) override {
        std::vector<std::shared_ptr<Layer>> layers;
        for (const auto& path : s.Ids) {
            if (path.empty()) continue;
            auto layer = FindLayer(Doc(), path.front());
            if (!layer) continue;
            if (path.size() > 1 && layer->Kind() == Vaz::LayerKind::Instance) {
                std::span<const Guid> rest(path.data() + 1, path.size() - 1);
                if (auto target = Vaz::InstanceLayer::FindOverrideTarget(*layer, rest)) layer = target;
            }
            layers.push_back(std::move(layer));
        }
        Doc().Select(layers);
    }
};

class UpdateLayoutHandler : public StateHandlerBase<UpdateLayoutState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const UpdateLayoutState& s) override {
        auto layers = Resolve(Doc(), s.Ids);
        // A child that lays out within its listed parent makes the parent's own entry redundant.
        std::vector<Layer*> removedParents;
        auto listed = layers;
        for (const auto& layer : listed) {
            auto* parent = layer->ParentLayer();
            if (!parent || !layer->CanLayoutAndNotInGroup()) continue;
            if (std::find(removedParents.begin(), removedParents.end(), parent) != removedParents.end()) continue;
            auto it = std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.get() == parent; });
            if (it == layers.end()) continue;
            layers.erase(it);
            removedParents.push_back(parent);
        }
        for (const auto& layer : layers) {
            bool absolute = layer->InsideAutoLayout() && layer->HasLayerFlag(Vaz::LayerFlags::LayoutFixPos);
            if ((layer->CanLayout() && !absolute) || (layer->IsLayoutLayer() && layer->LayoutStrategy()))
                layer->InvalidateMeasure();
        }
    }
};

class RebuildHandler : public StateHandlerBase<RebuildState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const RebuildState& s) override {
        for (const auto& layer : Resolve(Doc(), s.Ids))
            if (auto instance = std::dynamic_pointer_cast<Vaz::InstanceLayer>(layer)) instance->Rebuild();
    }
};

class InstancesChangedHandler : public StateHandlerBase<InstancesChangedState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const InstancesChangedState& s) override {
        std::vector<std::shared_ptr<Vaz::InstanceLayer>> instances;
        for (const auto& layer : Resolve(Doc(), s.Ids))
            if (auto instance = std::dynamic_pointer_cast<Vaz::InstanceLayer>(layer)) instances.push_back(instance);
        if (auto* service = dynamic_cast<Vaz::ComponentsService*>(Doc().DocumentRoot().ComponentsService()))
            service->OnInstancesChanged(instances);
    }
};

class RefreshTextHandler : public StateHandlerBase<RefreshTextState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const RefreshTextState& s) override {
        for (const auto& layer : Resolve(Doc(), s.Ids))
            if (auto text = std::dynamic_pointer_cast<Vaz::TextLayer>(layer)) (void)text->RefreshAsync(true);
    }
};

class EnterEditHandler : public StateHandlerBase<EnterEditState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const EnterEditState&) override {
        if (Doc().OperationService().ChangeBlocker().IsBlocked()) return;
        auto selected = Doc().SelectedLayers();
        if (selected.size() == 1) Doc().TryEditLayer(selected.front());
    }
};

class PostActionsHandler : public StateHandlerBase<PostActionsState> {
public:
    using StateHandlerBase::StateHandlerBase;
    void ApplyState(const PostActionsState& s) override {
        Doc().OperationService().ApplyStates(s.Actions);
        if (auto* service = dynamic_cast<Vaz::ComponentsService*>(Doc().DocumentRoot().ComponentsService()))
            service->UpdatePendingInstances();
    }
};

} // namespace

void AddPostActionHandlers(HandlerTable& table, IUndoDoc& doc) {
    AddHandler<SelectionHandler, SelectionState>(table, doc);
    AddHandler<UpdateLayoutHandler, UpdateLayoutState>(table, doc);
    AddHandler<RebuildHandler, RebuildState>(table, doc);
    AddHandler<InstancesChangedHandler, InstancesChangedState>(table, doc);
    AddHandler<RefreshTextHandler, RefreshTextState>(table, doc);
    AddHandler<EnterEditHandler, EnterEditState>(table, doc);
    AddHandler<PostActionsHandler, PostActionsState>(table, doc);
}

} // namespace Ostrel::Undo
