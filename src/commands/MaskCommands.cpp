#include "commands/MaskCommands.h"

#include <algorithm>

#include "model/DocumentLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "model/StyledLayer.h"
#include "style/VazStyle.h"
#include "undo/IUndoDoc.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/UndoService.h"

namespace Ostrel::OpCommands {

using namespace UndoBase;
using Undo::MakeState;
using Undo::UndoActionsExtensions;
using B = Undo::OperationBuilderExtensions;
using Vaz::Layer;

namespace {

bool HasImage(const Layer& layer) {
    auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
    return styled && styled->Style().Image();
}

bool NameIsUserGiven(const Layer& layer) { return layer.HasLayerFlag(Vaz::LayerFlags::IsNameFixed); }

constexpr Pick MaskRefusals = Pick::ComponentGenerated | Pick::RootFrame | Pick::ExportOnly;

} // namespace

bool MaskCommand::CanExecute() {
    auto doc = TryDoc();
    if (!doc) return false;
    auto pick = CommandHelpers::SelectionFlags(*doc);
    if (!HasAny(pick, Pick::Multi) || HasAny(pick, MaskRefusals)) return false;
    auto first = doc->SelectedLayers().front();
    auto* parent = first->ParentLayer();
    return !first->IsMask() || (parent && parent->Kind() == Vaz::LayerKind::Page);
}

void MaskCommand::Execute() {
    CommandPipe::Add([] {
        auto doc = TryDoc();
        if (doc) Mask(doc->SelectedLayers());
    });
}

LayerList MaskCommand::SortNodesForMask(const LayerList& layers) {
    if (layers.empty()) return {};
    std::shared_ptr<Layer> mask;
    for (auto it = layers.rbegin(); it != layers.rend() && !mask; ++it)
        if (!HasImage(**it)) mask = *it;
    if (!mask) mask = layers.back();
    LayerList sorted{mask};
    for (const auto& layer : CommandHelpers::BottomMostFirst(layers))
        if (layer != mask) sorted.push_back(layer);
    return sorted;
}

void MaskCommand::Mask(const LayerList& layers) {
    auto sorted = SortNodesForMask(layers);
    if (sorted.empty()) return;
    auto doc = Doc();
    auto mask = sorted.front();
    auto* maskParent = mask->ParentLayer();
    if (!maskParent) return;
    std::string name;
    for (std::size_t i = 1; i < sorted.size(); ++i) name += (i > 1 ? " + " : "") + sorted[i]->Name();
    name += std::string(" ") + DefaultNodeNames::Mask;
    auto group = std::make_shared<Vaz::GroupLayer>(doc->DocumentRoot().Document());
    group->SetName(name);

    auto parents = CommandHelpers::Parents(layers);
    LayerList targets = parents;
    targets.push_back(group);
    targets.push_back(std::static_pointer_cast<Layer>(maskParent->shared_from_this()));
    targets = CommandHelpers::Distinct(targets);
    bool rename = !NameIsUserGiven(*mask);
    auto selection = doc->SelectedLayers();

    auto op = std::make_shared<UndoOperation>(OperationType::Mask);
    B::If(*op, rename);
    B::With(*op, MakeState::Name(*mask, *op));
    B::With(*op, MakeState::Mask(*mask, *op));
    B::With(*op, &MakeState::Tree, sorted);
    B::With(*op, &MakeState::IgnoreMask, sorted);
    B::With(*op, MakeState::DeleteAndUnregister(*group, *op));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(targets));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(selection));

    LayerList emptied;
    B::Perform(*op, [&] {
        for (const auto& layer : sorted) layer->SetIgnoreMask(false);
        mask->SetIsMask(true);
        if (rename) mask->SetName(DefaultNodeNames::Mask);
        maskParent->Layers().InsertKeepTransform(maskParent->Layers().IndexOf(*mask), group);
        for (const auto& layer : sorted) group->Layers().AddKeepTransform(layer);
        emptied = RemoveEmptiedGroups(*op, parents);
    });

    B::With(*op, MakeState::CreateWithoutChilds(*group, *op));
    B::If(*op, rename);
    B::With(*op, MakeState::Name(*mask, *op));
    B::With(*op, MakeState::Mask(*mask, *op));
    B::With(*op, &MakeState::Tree, sorted);
    B::With(*op, &MakeState::IgnoreMask, sorted);
    B::With(*op, &MakeState::DeleteAndUnregister, emptied);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*group));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*group));
    B::Push(op, &doc->UndoService());
}

bool UnmaskCommand::CanExecute() {
    auto doc = TryDoc();
    if (!doc || doc->EditMode() == Vaz::CanvasEditMode::CopyRotation) return false;
    auto pick = CommandHelpers::SelectionFlags(*doc);
    if (!HasAll(pick, Pick::Single | Pick::Group) || HasAny(pick, MaskRefusals)) return false;
    for (const auto& child : doc->SelectedLayers().front()->Layers())
        if (child->IsMask()) return true;
    return false;
}

void UnmaskCommand::Execute() {
    auto doc = TryDoc();
    if (!doc) return;
    auto selection = doc->SelectedLayers();
    if (selection.size() != 1 || !Vaz::GroupLayer::IsExactly(*selection.front())) return;
    auto group = std::static_pointer_cast<Vaz::GroupLayer>(selection.front());
    CommandPipe::Push([group] { UnmaskAndUngroup(group); });
}

void UnmaskCommand::UnmaskAndUngroup(const std::shared_ptr<Vaz::GroupLayer>& group) {
    LayerList children;
    for (const auto& child : group->Layers()) children.push_back(child);
    auto it = std::find_if(children.begin(), children.end(), [](const auto& c) { return c->IsMask(); });
    if (it == children.end()) return;
    auto mask = *it;
    auto* parent = group->ParentLayer();
    if (!parent) return;
    auto doc = Doc();

    auto op = std::make_shared<UndoOperation>(OperationType::Unmask);
    B::With(*op, MakeState::Mask(*mask, *op));
    B::With(*op, MakeState::CreateWithoutChilds(*group, *op));
    B::With(*op, &MakeState::Tree, children);
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*group));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*group));
    B::Perform(*op, [&] {
        mask->SetIsMask(false);
        int index = parent->Layers().IndexOf(*group);
        for (std::size_t i = 0; i < children.size(); ++i)
            parent->Layers().InsertKeepTransform(index + static_cast<int>(i), children[i]);
        parent->Layers().Remove(*group);
    });
    B::With(*op, MakeState::Mask(*mask, *op));
    B::With(*op, &MakeState::Tree, children);
    B::With(*op, MakeState::DeleteAndUnregister(*group, *op));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(children));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(children));
    B::Push(op, &doc->UndoService());
}

namespace {

// Shared rule of the two toggles: one layer, not generated or a root frame, then enabled inside a plain
// group, under a mask, or when the flag is already on.
bool CanToggle(bool (Layer::*flag)() const) {
    auto doc = Undo::OpBase::TryDoc();
    if (!doc) return false;
    auto pick = CommandHelpers::SelectionFlags(*doc);
    if (!HasAny(pick, Pick::Single) || HasAny(pick, MaskRefusals)) return false;
    auto layer = doc->SelectedLayers().front();
    auto* parent = layer->ParentLayer();
    if (parent && Vaz::GroupLayer::IsExactly(*parent)) return true;
    if (layer->HasAppliedMasks()) return true;
    return (layer.get()->*flag)();
}

void Toggle(OperationType type, const std::shared_ptr<Layer>& layer, bool value, bool isMaskFlag) {
    auto doc = Undo::OpBase::Doc();
    auto selection = doc->SelectedLayers();
    bool rename = isMaskFlag && !NameIsUserGiven(*layer);
    auto record = [&](UndoOperation& op) {
        return isMaskFlag ? MakeState::Mask(*layer, op) : MakeState::IgnoreMask(*layer, op);
    };
    auto op = std::make_shared<UndoOperation>(type);
    B::With(*op, record(*op));
    B::If(*op, rename);
    B::With(*op, MakeState::Name(*layer, *op));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*layer));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(selection));
    B::Perform(*op, [&] {
        if (isMaskFlag) {
            layer->SetIsMask(value);
            if (value && rename) layer->SetName(DefaultNodeNames::Mask);
        } else {
            layer->SetIgnoreMask(value);
        }
        CommandHelpers::RaiseHasAppliedMasksOfSiblings(*layer);
    });
    B::If(*op, rename);
    B::With(*op, MakeState::Name(*layer, *op));
    B::With(*op, record(*op));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*layer));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(selection));
    B::Push(op, &doc->UndoService());
}

} // namespace

bool UseAsMaskCommand::CanExecute() { return CanToggle(&Layer::IsMask); }

void UseAsMaskCommand::Execute() {
    CommandPipe::Add([] {
        auto doc = TryDoc();
        if (!doc || doc->SelectedLayers().empty()) return;
        auto layer = doc->SelectedLayers().front();
        ChangeMask(layer, !layer->IsMask());
    });
}

void UseAsMaskCommand::ChangeMask(const std::shared_ptr<Layer>& layer, bool value) {
    Toggle(OperationType::ChangeMask, layer, value, true);
}

bool IgnoreMaskCommand::CanExecute() { return CanToggle(&Layer::IgnoreMask); }

void IgnoreMaskCommand::Execute() {
    CommandPipe::Add([] {
        auto doc = TryDoc();
        if (!doc || doc->SelectedLayers().empty()) return;
        auto layer = doc->SelectedLayers().front();
        ChangeIgnoreMask(layer, !layer->IgnoreMask());
    });
}

void IgnoreMaskCommand::ChangeIgnoreMask(const std::shared_ptr<Layer>& layer, bool value) {
    Toggle(OperationType::IgnoreMask, layer, value, false);
}

} // namespace Ostrel::OpCommands
