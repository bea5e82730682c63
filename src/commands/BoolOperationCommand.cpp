#include "commands/BoolOperationCommand.h"

#include "app/localization/LocKeyExtensions.h"
#include "gfx/SKRect.h"
#include "model/DocumentLayer.h"
#include "model/FrameLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/ShapeLayer.h"
#include "platform/base/Exceptions.h"
#include "undo/IUndoDoc.h"
#include "undo/MakeState.h"
#include "undo/OperationBuilder.h"
#include "undo/UndoService.h"

namespace Ostrel::OpCommands {

using namespace UndoBase;
using Undo::MakeState;
using Undo::UndoActionsExtensions;
using B = Undo::OperationBuilderExtensions;
using Vaz::BoolOp;
using Vaz::Layer;

bool BoolOperationCommand::HasShapeGroupParent(const Layer& layer) {
    return dynamic_cast<const Vaz::ShapeLayer*>(layer.ParentLayer()) != nullptr;
}

bool BoolOperationCommand::CanChangeBooleanOperation(const Layer& layer) {
    auto* parent = dynamic_cast<const Vaz::ShapeLayer*>(layer.ParentLayer());
    return parent && parent->Layers().IndexOf(layer) > 0;
}

namespace {

// On each axis the first interval starts inside the other (bounds included) or starts before it and reaches
// at least its start.
bool Overlap(const gfx::SKRect& a, const gfx::SKRect& b) {
    auto axis = [](float a0, float a1, float b0, float b1) { return (a0 >= b0 && a0 <= b1) || (a0 < b0 && a1 >= b0); };
    return axis(a.left, a.right, b.left, b.right) && axis(a.top, a.bottom, b.top, b.bottom);
}

} // namespace

bool BoolOperationCommand::CanOperation(const LayerList& selection, BoolOp op) {
    if (selection.size() == 1) return CanChangeBooleanOperation(*selection.front());
    auto doc = TryDoc();
    auto pick = doc ? CommandHelpers::Flags(*doc, selection) : Vaz::Selection(selection, false, false).Flags();
    bool anyInShape = false;
    for (const auto& layer : selection) anyInShape = anyInShape || HasShapeGroupParent(*layer);
    if (!HasAny(pick, Pick::Hotspot | Pick::Slice | Pick::Crop) && !anyInShape) {
        if (op == BoolOp::Union) return true;
        auto first = selection.front()->BoundsOutlined();
        for (std::size_t i = 1; i < selection.size(); ++i)
            if (Overlap(first, selection[i]->BoundsOutlined())) return true;
        return false;
    }
    for (const auto& layer : selection)
        if (!CanChangeBooleanOperation(*layer)) return false;
    return true;
}

bool BoolOperationCommand::CanExecute(BoolOp op) {
    auto doc = TryDoc();
    if (!doc || static_cast<int>(doc->EditMode()) >= 3) return false;
    auto selection = doc->SelectedLayers();
    auto pick = CommandHelpers::Flags(*doc, selection);
    if (HasAny(pick, Pick::Empty | Pick::ComponentGenerated | Pick::Component | Pick::ExportOnly)) return false;
    if (HasAny(pick, Pick::Frame | Pick::Instance))
        for (const auto& layer : selection)
            if (dynamic_cast<Vaz::FrameLayer*>(layer.get()) && layer->Layers().Count() == 0) return false;
    if (op == BoolOp::None) return false;
    if (op == BoolOp::Flatten) return !m_flattenRunning && CanFlatten(*doc, selection);
    return CanOperation(selection, op);
}

void BoolOperationCommand::Execute(BoolOp op) {
    auto doc = TryDoc();
    if (!doc) return;
    auto selection = doc->SelectedLayers();
    if (selection.empty()) return;
    auto layers = CommandHelpers::BottomMostFirst(selection);
    if (op == BoolOp::Flatten) {
        Flatten(std::move(layers));
        return;
    }
    if (layers.size() == 1) {
        if (CanChangeBooleanOperation(*layers.front()))
            CommandPipe::Push([layers, op] { ChangeBoolOperation(layers, op); });
        return;
    }
    if (op == BoolOp::None) return;
    bool anyInShape = false;
    for (const auto& layer : layers) anyInShape = anyInShape || HasShapeGroupParent(*layer);
    if (!anyInShape) {
        CommandPipe::Push([layers, op] { ExecuteBoolOperation(layers, op); });
        return;
    }
    LayerList changeable;
    for (const auto& layer : layers)
        if (CanChangeBooleanOperation(*layer)) changeable.push_back(layer);
    if (!changeable.empty()) CommandPipe::Push([changeable, op] { ChangeBoolOperation(changeable, op); });
}

void BoolOperationCommand::ChangeBoolOperation(const LayerList& layers, BoolOp op) {
    if (layers.empty()) return;
    auto doc = Doc();
    auto operation = std::make_shared<UndoOperation>(OperationType::ChangeBoolOperation);
    B::With(*operation, &MakeState::BoolOp, layers);
    B::Attach(*operation, UndoActionsExtensions::GetUpdateLayoutPostAction(layers));
    B::Perform(*operation, [&] {
        for (const auto& layer : layers) layer->SetBooleanOperation(op);
    });
    B::With(*operation, &MakeState::BoolOp, layers);
    B::Attach(*operation, UndoActionsExtensions::GetUpdateLayoutPostAction(layers));
    B::Push(operation, &doc->UndoService());
}

std::string BoolOperationCommand::OperationName(BoolOp op) {
    LocKey key;
    switch (op) {
        case BoolOp::Union: key = LocKey::BoolOperations_Union; break;
        case BoolOp::Difference: key = LocKey::BoolOperations_Subtract; break;
        case BoolOp::Intersect: key = LocKey::BoolOperations_Intersect; break;
        case BoolOp::Xor: key = LocKey::BoolOperations_Difference; break;
        case BoolOp::Flatten: key = LocKey::Operations_FlattenSelection; break;
        case BoolOp::None: key = LocKey::Empty; break;
        default: throw ArgumentOutOfRangeException("op");
    }
    return LocKeyExtensions::GetString(key);
}

void BoolOperationCommand::ExecuteBoolOperation(const LayerList& layers, BoolOp op) {
    if (layers.empty()) return;
    auto first = layers.front();
    auto* parent = first->ParentLayer();
    if (!parent) return;
    auto doc = Doc();
    int index = parent->Layers().IndexOf(*first);
    auto shape = std::make_shared<Vaz::ShapeLayer>(doc->DocumentRoot().Document());
    shape->SetName(first->Name() + " " + OperationName(op));
    CommandHelpers::ApplyStyleToShape(*shape, layers);
    auto parents = CommandHelpers::Parents(layers);
    bool anyLaidOut = false;
    for (const auto& layer : layers) anyLaidOut = anyLaidOut || layer->CanLayout();

    auto operation = std::make_shared<UndoOperation>(OperationType::ExecuteBoolOperation);
    B::With(*operation, &MakeState::Tree, layers);
    B::With(*operation, &MakeState::BoolOp, layers);
    B::If(*operation, anyLaidOut);
    B::With(*operation, &MakeState::Size, layers);
    B::With(*operation, MakeState::DeleteAndUnregister(*shape, *operation));
    B::Attach(*operation, UndoActionsExtensions::GetUpdateLayoutPostAction(parents));
    B::Attach(*operation, UndoActionsExtensions::GetSelectPostAction(layers));
    B::Perform(*operation, [&] {
        for (const auto& layer : layers) {
            layer->SetBooleanOperation(layer == first ? BoolOp::Union : op);
            shape->Layers().AddSilentKeepTransform(layer);
        }
        parent->Layers().InsertKeepTransform(index, shape);
    });
    B::With(*operation, MakeState::CreateWithoutChilds(*shape, *operation));
    B::With(*operation, &MakeState::Tree, layers);
    B::With(*operation, &MakeState::BoolOp, layers);
    LayerList layoutTargets = parents;
    layoutTargets.push_back(shape);
    B::Attach(*operation, UndoActionsExtensions::GetUpdateLayoutPostAction(layoutTargets));
    B::Attach(*operation, UndoActionsExtensions::GetSelectPostAction(*shape));
    B::Push(operation, &doc->UndoService());
}

} // namespace Ostrel::OpCommands
