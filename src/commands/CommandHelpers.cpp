#include "commands/CommandHelpers.h"

#include <algorithm>

#include "model/DocumentLayer.h"
#include "model/Flow.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerExtensions.h"
#include "model/ShapeLayer.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "platform/ui/contracts/PropertyChangedEventArgs.h"
#include "style/TextStyle.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"
#include "undo/IUndoDoc.h"

namespace Ostrel::OpCommands {

using Vaz::Layer;

namespace {
bool Contains(const LayerList& list, const Layer* layer) {
    return std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.get() == layer; });
}
std::shared_ptr<Layer> Shared(Layer* layer) {
    return layer ? std::static_pointer_cast<Layer>(layer->shared_from_this()) : nullptr;
}
} // namespace

LayerList CommandHelpers::Distinct(const LayerList& layers) {
    LayerList result;
    for (const auto& layer : layers)
        if (layer && !Contains(result, layer.get())) result.push_back(layer);
    return result;
}

LayerList CommandHelpers::Parents(const LayerList& layers) {
    LayerList parents;
    for (const auto& layer : layers)
        if (layer) parents.push_back(Shared(layer->ParentLayer()));
    return Distinct(parents);
}

LayerList CommandHelpers::BottomMostFirst(const LayerList& layers) {
    return Vaz::LayerExtensions::OrderByTreePositionDescending(layers);
}

LayerList CommandHelpers::TopMostFirst(const LayerList& layers) {
    return Vaz::LayerExtensions::OrderByTreePosition(layers);
}

int CommandHelpers::IndexInParent(const Layer& layer) {
    auto* parent = layer.ParentLayer();
    return parent ? parent->Layers().IndexOf(layer) : -1;
}

LayerList CommandHelpers::WidenByEmptyGroups(LayerList layers) {
    for (const auto& start : Parents(layers)) {
        for (auto node = start; node; node = Shared(node->ParentLayer())) {
            bool groupKind = dynamic_cast<Vaz::GroupLayer*>(node.get()) || dynamic_cast<Vaz::ShapeLayer*>(node.get());
            if (!groupKind || Contains(layers, node.get())) break;
            bool all = node->Layers().Count() > 0;
            for (const auto& child : node->Layers()) all = all && Contains(layers, child.get());
            if (!all) break;
            std::erase_if(layers, [&](const auto& l) { return l && l->ParentLayer() == node.get(); });
            layers.insert(layers.begin(), node);
        }
    }
    return layers;
}

namespace {
bool HasVisibleStyle(const Layer& layer) {
    auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
    if (!styled || dynamic_cast<const Vaz::GroupLayer*>(&layer)) return false;
    return !styled->Style().Borders().empty() || !styled->Style().Fills().empty();
}
void CollectStyled(const std::shared_ptr<Layer>& layer, LayerList& into) {
    if (dynamic_cast<Vaz::StyledLayer*>(layer.get())) into.push_back(layer);
    for (const auto& child : layer->Layers()) CollectStyled(child, into);
}
} // namespace

void CommandHelpers::ApplyStyleToShape(Layer& shape, const LayerList& layers) {
    std::shared_ptr<Layer> source;
    for (const auto& layer : layers)
        if (layer && HasVisibleStyle(*layer)) {
            source = layer;
            break;
        }
    if (!source) {
        LayerList styled;
        for (const auto& layer : layers)
            if (layer) CollectStyled(layer, styled);
        styled = Vaz::LayerExtensions::OrderByTreeIndex(styled);
        for (const auto& layer : styled)
            if (HasVisibleStyle(*layer)) {
                source = layer;
                break;
            }
        if (!source && !styled.empty()) source = styled.front();
    }
    auto* target = dynamic_cast<Vaz::StyledLayer*>(&shape);
    if (!target) return;
    if (auto* from = dynamic_cast<Vaz::StyledLayer*>(source.get()))
        target->Style().ApplyPropertiesFrom(from->Style());
    else
        target->Style().ApplyPropertiesFrom(VazStyle());
    auto* text = dynamic_cast<Vaz::TextLayer*>(source.get());
    if (text && target->Style().Fills().empty() && text->BaseTextStyle())
        target->Style().AddFill(std::make_shared<VazFill>(text->BaseTextStyle()->Color()));
}

LayerList CommandHelpers::Selection(Undo::IUndoDoc& doc) { return doc.SelectedLayers(); }

Pick CommandHelpers::Flags(Undo::IUndoDoc& doc, const LayerList& layers) {
    return Vaz::Selection(layers, doc.IsExportOnly(), doc.IsViewOnly()).Flags();
}

LayerList CommandHelpers::LinksTo(Undo::IUndoDoc& doc, const LayerList& layers) {
    std::vector<Guid> frames;
    for (const auto& layer : layers)
        if (dynamic_cast<Vaz::FrameLayer*>(layer.get())) frames.push_back(layer->Id());
    LayerList links;
    if (frames.empty()) return links;
    auto leadsToFrame = [&](const Vaz::Flow& flow) {
        if (!flow.Action) return false;
        std::optional<Guid> target = flow.Action->TargetId();
        if (!target && flow.Action->Target()) target = flow.Action->Target()->Id();
        return target && std::find(frames.begin(), frames.end(), *target) != frames.end();
    };
    std::vector<Layer*> stack{&doc.DocumentRoot()};
    while (!stack.empty()) {
        Layer* layer = stack.back();
        stack.pop_back();
        const auto& flows = *layer->Flows();
        if (std::any_of(flows.begin(), flows.end(), leadsToFrame)) links.push_back(Shared(layer));
        const auto& children = layer->Layers();
        for (int i = children.Count() - 1; i >= 0; --i) stack.push_back(children.At(i).get());
    }
    return links;
}

void CommandHelpers::ClearLinks(const LayerList& layers) {
    for (const auto& layer : layers) layer->SetFlows(Vaz::FlowLink::Empty());
}

void CommandHelpers::RaiseHasAppliedMasksOfSiblings(Layer& layer) {
    static const PropertyChangedEventArgs args("HasAppliedMasks");
    auto* parent = layer.ParentLayer();
    if (!parent) return;
    for (const auto& child : parent->Layers()) child->RaisePropertyChanged(args);
}

} // namespace Ostrel::OpCommands
