#include <algorithm>
#include <cmath>

#include "commands/BoolOperationCommand.h"
#include "commands/PathExtensions.h"
#include "geometry/Matrix.h"
#include "gfx/SKPath.h"
#include "model/DefaultNodeNames.h"
#include "model/DocumentLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LineLayer.h"
#include "model/MultiPath.h"
#include "model/OvalLayer.h"
#include "model/PathLayer.h"
#include "model/PolygonLayer.h"
#include "model/RectangleLayer.h"
#include "model/ShapeLayer.h"
#include "model/StarLayer.h"
#include "model/TextLayer.h"
#include "model/TriangleLayer.h"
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

namespace {

bool IsRotated(const Layer& layer) {
    const auto& m = layer.Transform();
    return std::atan2(m.SkewY(), m.ScaleX()) != 0;
}

// A single layer is worth flattening when its outline is not already one plain path: a shape primitive,
// text, a rotated layer or a boolean group of several children. A single text counts only with text in it.
bool IsFlattenable(const Layer& layer, bool emptyTextCounts) {
    if (auto* shape = dynamic_cast<const Vaz::ShapeLayer*>(&layer)) return shape->Layers().Count() > 1;
    if (IsRotated(layer)) return true;
    if (auto* text = dynamic_cast<const Vaz::TextLayer*>(&layer)) return emptyTextCounts || !text->Text16().empty();
    return dynamic_cast<const Vaz::StarLayer*>(&layer) || dynamic_cast<const Vaz::RectangleLayer*>(&layer) ||
           dynamic_cast<const Vaz::LineLayer*>(&layer) || dynamic_cast<const Vaz::PolygonLayer*>(&layer) ||
           dynamic_cast<const Vaz::OvalLayer*>(&layer) || dynamic_cast<const Vaz::TriangleLayer*>(&layer);
}

LayerList WithoutMasked(const LayerList& layers) {
    LayerList kept;
    for (const auto& layer : layers)
        if (!layer->HasAppliedMasks()) kept.push_back(layer);
    return kept;
}

void Add(StateList& list, StatePtr state) {
    if (state) list.push_back(std::move(state));
}

std::shared_ptr<Layer> ParentOf(const Layer& layer) {
    auto* parent = layer.ParentLayer();
    return parent ? std::static_pointer_cast<Layer>(parent->shared_from_this()) : nullptr;
}

} // namespace

bool BoolOperationCommand::CanFlatten(Undo::IUndoDoc& doc, const LayerList& selection) {
    auto pick = CommandHelpers::Flags(doc, selection);
    if (HasAny(pick, Pick::Slice | Pick::Crop)) return false;
    LayerList layers = selection;
    if (HasAll(pick, Pick::Single | Pick::Group)) {
        // A single plain group: its children are what would be flattened.
        layers.clear();
        for (const auto& child : selection.front()->Layers()) layers.push_back(child);
        if (layers.empty()) return false;
    }
    if (layers.size() > 1) {
        auto kept = WithoutMasked(layers);
        if (kept.empty()) return false;
        if (kept.size() > 1) return CanOperation(kept, BoolOp::Union);
        return IsFlattenable(*kept.front(), true);
    }
    auto& layer = *layers.front();
    return !layer.HasAppliedMasks() && IsFlattenable(layer, false);
}

void BoolOperationCommand::Flatten(LayerList layers) {
    for (const auto& layer : layers)
        if (!layer->ParentLayer()) return;
    if (layers.size() == 1 && Vaz::GroupLayer::IsExactly(*layers.front())) {
        LayerList children;
        for (const auto& child : layers.front()->Layers()) children.push_back(child);
        layers = std::move(children);
    }
    if (layers.size() > 1) layers = WithoutMasked(layers);
    if (layers.empty()) return;
    m_flattenRunning = true;
    CommandPipe::Push([this, layers] {
        // The flag clears on the UI thread however the work ends.
        struct Done {
            BoolOperationCommand* command;
            ~Done() {
                auto* c = command;
                CommandUiHook::Run([c] {
                    c->m_flattenRunning = false;
                    c->TryRaiseCanExecuteChanged();
                });
            }
        } done{this};
        bool anyInShape =
            std::any_of(layers.begin(), layers.end(), [](const auto& l) { return HasShapeGroupParent(*l); });
        if (layers.size() > 1 && !anyInShape)
            UnionAndFlattenNodes(layers);
        else
            FlattenNodes(layers);
    });
}

gfx::SKPath BoolOperationCommand::GetFlattenPath(const LayerList& layers) {
    std::optional<Ostrel::Paths::VazPathBasic> path;
    if (layers.size() == 1) {
        path = layers.front()->CombinedPath();
    } else if (!layers.empty()) {
        path = Vaz::Paths::MultiPath(layers, gfx::SKPathFillType::Winding, nullptr).Combined();
    }
    if (!path) return {};
    // An open outline (a line) would simplify to nothing: it is kept as it is.
    if (!path->IsClosed()) return path->SkPath();
    gfx::SKPath simplified;
    if (path->SkPath().Simplify(simplified)) return simplified;
    return path->SkPath();
}

std::shared_ptr<Layer> BoolOperationCommand::GetFlattenedNode(const LayerList& layers, const Layer& first) {
    auto doc = Doc();
    auto nodes = PathExtensions::ToVazPathNodes(GetFlattenPath(layers), doc->DocumentRoot().Document());
    if (nodes.empty()) return nullptr;
    if (layers.size() == 1 && nodes.size() == 1) {
        nodes.front()->SetIsMask(first.IsMask());
        nodes.front()->SetFlows(first.Flows());
    }
    if (nodes.size() == 1) {
        nodes.front()->SetName(Vaz::DefaultNodeNames::Vector());
        CommandHelpers::ApplyStyleToShape(*nodes.front(), layers);
        return nodes.front();
    }
    auto shape = std::make_shared<Vaz::ShapeLayer>(doc->DocumentRoot().Document());
    shape->SetName(Vaz::DefaultNodeNames::Vector());
    CommandHelpers::ApplyStyleToShape(*shape, layers);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->SetName(Vaz::DefaultNodeNames::Path() + " " + std::to_string(i + 1));
        shape->Layers().AddSilentKeepTransform(nodes[i]);
    }
    return shape;
}

void BoolOperationCommand::FlattenNodes(const LayerList& source) {
    if (source.empty()) return;
    auto doc = Doc();
    auto first = source.front();
    auto parent = ParentOf(*first);
    if (!parent) return;
    int index = parent->Layers().IndexOf(*first);
    auto result = GetFlattenedNode(source, *first);
    // Without an outline the layers simply go, with the groups they would leave empty.
    LayerList layers = result ? source : CommandHelpers::WidenByEmptyGroups(source);
    auto links = CommandHelpers::LinksTo(*doc, layers);

    auto op = std::make_shared<UndoOperation>(OperationType::Flatten);
    B::With(*op, &MakeState::Create, layers);
    if (result) B::With(*op, MakeState::DeleteAndUnregister(*result, *op));
    B::With(*op, &MakeState::Link, links);
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(doc->SelectedLayers()));
    B::Perform(*op, [&] {
        if (result) parent->Layers().Insert(index, result);
        for (const auto& layer : layers)
            if (auto* p = layer->ParentLayer()) p->Layers().Remove(*layer);
        CommandHelpers::ClearLinks(links);
    });
    if (result) B::With(*op, MakeState::Create(*result, *op));
    B::With(*op, &MakeState::DeleteAndUnregister, layers);
    B::With(*op, &MakeState::Link, links);
    if (result) {
        B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*result));
        B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(*result));
    } else {
        B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(LayerList{}));
    }
    B::Push(op, &doc->UndoService());
}

void BoolOperationCommand::UnionAndFlattenNodes(const LayerList& layers) {
    if (layers.size() < 2) return;
    auto doc = Doc();
    auto first = layers.front();
    auto parent = ParentOf(*first);
    if (!parent) return;
    auto links = CommandHelpers::LinksTo(*doc, layers);
    bool laidOut = parent->IsLayoutLayer() && parent->LayoutStrategy();

    auto op = std::make_shared<UndoOperation>(OperationType::UnionAndFlatten);
    B::With(*op, &MakeState::Create, layers);
    B::With(*op, &MakeState::Link, links);
    B::If(*op, laidOut);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*parent));
    B::Attach(*op, UndoActionsExtensions::GetSelectPostAction(layers));
    std::shared_ptr<Layer> result;
    B::Perform(*op, [&](UndoOperation& o) {
        CommandHelpers::ClearLinks(links);
        int index = parent->Layers().IndexOf(*first);
        auto shape = std::make_shared<Vaz::ShapeLayer>(doc->DocumentRoot().Document());
        shape->SetName(first->Name() + " " + OperationName(BoolOp::Union));
        CommandHelpers::ApplyStyleToShape(*shape, layers);
        for (const auto& layer : layers) {
            layer->SetBooleanOperation(BoolOp::Union);
            shape->Layers().AddSilentKeepTransform(layer);
        }
        parent->Layers().InsertKeepTransform(index, shape);
        result = GetFlattenedNode({shape}, *first);
        if (result) {
            Add(o.Start, MakeState::DeleteAndUnregister(*result, o));
            for (const auto& layer : layers) {
                shape->Layers().Remove(*layer);
                Add(o.Final, MakeState::DeleteAndUnregister(*layer, o));
            }
            parent->Layers().Remove(*shape);
            parent->Layers().Insert(index, result);
            Add(o.Final, MakeState::Create(*result, o));
        } else {
            // Nothing to draw: the union group stays.
            if (auto state = MakeState::DeleteAndUnregister(*shape, o)) o.Start.insert(o.Start.begin(), state);
            Add(o.Final, MakeState::Create(*shape, o));
            for (const auto& layer : layers) Add(o.Final, MakeState::Tree(*layer, o));
        }
    });
    if (result) B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*result));
    B::Attach(*op, result ? UndoActionsExtensions::GetSelectPostAction(*result)
                          : UndoActionsExtensions::GetSelectPostAction(LayerList{}));
    B::With(*op, &MakeState::Link, links);
    B::If(*op, laidOut);
    B::Attach(*op, UndoActionsExtensions::GetUpdateLayoutPostAction(*parent));
    B::Push(op, &doc->UndoService());
}

} // namespace Ostrel::OpCommands
