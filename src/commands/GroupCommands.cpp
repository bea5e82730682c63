#include "commands/GroupCommands.h"

#include <algorithm>

#include "geometry/Matrix.h"
#include "gfx/SKRect.h"
#include "model/DocumentLayer.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerExtensions.h"
#include "model/LayerFlags.h"
#include "model/ResizeReasons.h"
#include "model/ShapeLayer.h"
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

bool NotEditing(Undo::IUndoDoc& doc) { return static_cast<int>(doc.EditMode()) <= 2; }

gfx::SKRect UnionBounds(const LayerList& layers) {
    gfx::SKRect bounds = layers.front()->GetBounds();
    for (const auto& layer : layers) {
        auto b = layer->GetBounds();
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                  std::max(bounds.bottom, b.bottom)};
    }
    return bounds;
}

} // namespace

bool GroupCommand::CanExecute() {
    auto doc = TryDoc();
    if (!doc || !NotEditing(*doc) || doc->InPrototypePlayer()) return false;
    return !HasAny(CommandHelpers::SelectionFlags(*doc),
                   Pick::Empty | Pick::ComponentGenerated | Pick::Component | Pick::ExportOnly);
}

void GroupCommand::Execute() {
    CommandPipe::Push([] {
        auto doc = TryDoc();
        if (doc) Group(doc->SelectedLayers());
    });
}

void GroupCommand::Group(const LayerList& layers) {
    if (layers.empty()) return;
    auto doc = Doc();
    auto ordered = CommandHelpers::BottomMostFirst(layers);
    auto first = ordered.front();
    auto parent = first->ParentLayer();
    if (!parent) return;
    auto group = std::make_shared<Vaz::GroupLayer>(doc->DocumentRoot().Document());
    group->SetName(DefaultNodeNames::Group);
    if (first->CanLayout() && first->HasLayerFlag(Vaz::LayerFlags::LayoutFixPos))
        group->SetLayerFlag(Vaz::LayerFlags::LayoutFixPos, true);
    auto bounds = UnionBounds(layers);
    group->SetRenderTransform(Maths::Matrix(1, 0, bounds.left, 0, 1, bounds.top));
    group->Resize(Vaz::ResizeReasons::GroupBoundsUpdate, bounds.right - bounds.left, bounds.bottom - bounds.top);

    auto parents = CommandHelpers::Parents(layers);
    LayerList targets = parents;
    targets.push_back(group);
    targets.push_back(first);
    targets = CommandHelpers::Distinct(targets);

    auto op = std::make_shared<UndoOperation>(OperationType::Group);
    B::With(*op, &MakeState::Tree, ordered);
    B::With(*op, MakeState::DeleteAndUnregister(*group, *op));
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(targets));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(layers));

    LayerList emptied;
    B::Perform(*op, [&] {
        parent->Layers().InsertKeepTransform(parent->Layers().IndexOf(*first), group);
        for (const auto& layer : ordered) group->Layers().AddKeepTransform(layer);
        emptied = RemoveEmptiedGroups(*op, parents);
    });

    B::With(*op, MakeState::CreateWithoutChilds(*group, *op));
    B::With(*op, &MakeState::Tree, ordered);
    B::With(*op, &MakeState::DeleteAndUnregister, emptied);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(targets));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*group));
    B::Push(op, &doc->UndoService());
}

bool UngroupCommand::CanExecute() {
    auto doc = TryDoc();
    if (!doc || doc->InPrototypePlayer()) return false;
    auto mode = doc->EditMode();
    if (mode == Vaz::CanvasEditMode::Crop || mode == Vaz::CanvasEditMode::LassoCrop ||
        mode == Vaz::CanvasEditMode::CopyRotation)
        return false;
    auto pick = CommandHelpers::SelectionFlags(*doc);
    if (HasAny(pick, Pick::Empty | Pick::ComponentGenerated | Pick::Component | Pick::ExportOnly)) return false;
    if (HasAny(pick, Pick::Frame | Pick::Group)) return true;
    // A boolean group counts as a group here, as it does in the menus; Execute leaves it whole.
    auto layers = doc->SelectedLayers();
    return std::any_of(layers.begin(), layers.end(),
                       [](const auto& layer) { return dynamic_cast<Vaz::ShapeLayer*>(layer.get()) != nullptr; });
}

void UngroupCommand::Execute() {
    auto doc = TryDoc();
    if (!doc) return;
    LayerList targets;
    for (const auto& layer : doc->SelectedLayers())
        if (Vaz::GroupLayer::IsExactly(*layer) || dynamic_cast<Vaz::FrameLayer*>(layer.get())) targets.push_back(layer);
    CommandPipe::Push([targets] { Ungroup(targets); });
}

void UngroupCommand::Ungroup(const LayerList& groups) {
    // Nothing to dissolve: no operation, so undo does not stop at an empty step.
    if (groups.empty()) return;
    auto doc = Doc();
    LayerList children;
    LayerList laidOut;
    for (const auto& group : groups) {
        for (const auto& child : group->Layers()) children.push_back(child);
        if (group->CanLayout()) laidOut.push_back(group);
    }
    auto layoutParents = CommandHelpers::Parents(laidOut);
    LayerList laidOutChildren;
    for (const auto& group : laidOut)
        for (const auto& child : group->Layers()) laidOutChildren.push_back(child);
    // Links to a dissolved frame would lead nowhere.
    auto hotspots = CommandHelpers::LinksTo(*doc, groups);

    auto op = std::make_shared<UndoOperation>(OperationType::Ungroup);
    // Outer groups are re-created before the groups nested in them, which need them as parents.
    B::With(*op, &MakeState::CreateWithoutChilds, Vaz::LayerExtensions::OrderByTreeIndex(groups));
    B::With(*op, &MakeState::Link, hotspots);
    B::With(*op, &MakeState::Tree, children);
    B::With(*op, &MakeState::RenderMatrix, laidOutChildren);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(layoutParents));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(groups));
    B::Perform(*op, [&] {
        for (const auto& group : groups) {
            auto* parent = group->ParentLayer();
            if (!parent) continue;
            int index = parent->Layers().IndexOf(*group);
            LayerList own;
            for (const auto& child : group->Layers()) own.push_back(child);
            for (std::size_t i = 0; i < own.size(); ++i)
                parent->Layers().InsertKeepTransform(index + static_cast<int>(i), own[i]);
            parent->Layers().Remove(*group);
        }
        CommandHelpers::ClearLinks(hotspots);
    });
    B::With(*op, &MakeState::Link, hotspots);
    B::With(*op, &MakeState::Tree, children);
    B::With(*op, &MakeState::DeleteAndUnregister, groups);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(layoutParents));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(children));
    B::Push(op, &doc->UndoService());
}

std::shared_ptr<Vaz::FrameLayer> ConvertGroupToFrameCommand::InternalConvertGroupToFrame(
    const std::shared_ptr<Vaz::GroupLayer>& group, bool select) {
    auto doc = Undo::OpBase::Doc();
    LayerList children;
    for (const auto& child : group->Layers()) children.push_back(child);
    auto frame = std::make_shared<Vaz::FrameLayer>(doc->DocumentRoot().Document());
    frame->SetName(group->HasLayerFlag(Vaz::LayerFlags::IsNameFixed) ? group->Name() : DefaultNodeNames::Frame);
    frame->SetSize(group->Size());
    frame->SetTransform(group->Transform());

    auto op = std::make_shared<UndoOperation>(OperationType::ConvertGroupToFrame);
    B::With(*op, MakeState::CreateWithoutChilds(*group, *op));
    B::With(*op, &MakeState::Tree, children);
    B::With(*op, MakeState::DeleteAndUnregister(*frame, *op));
    B::If(*op, select);
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*group));
    B::Perform(*op, [&] {
        for (std::size_t i = 0; i < children.size(); ++i) {
            group->Layers().Remove(*children[i]);
            frame->Layers().Insert(static_cast<int>(i), children[i]);
        }
        if (auto* parent = group->ParentLayer()) {
            int index = parent->Layers().IndexOf(*group);
            parent->Layers().Remove(*group);
            parent->Layers().Insert(index, frame);
        }
    });
    B::With(*op, MakeState::CreateWithoutChilds(*frame, *op));
    B::With(*op, &MakeState::Tree, children);
    B::With(*op, MakeState::DeleteAndUnregister(*group, *op));
    B::If(*op, select);
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*frame));
    B::Push(op, &doc->UndoService());
    return frame;
}

} // namespace Ostrel::OpCommands
