#include "commands/Pick.h"

#include "model/FrameLayer.h"
#include "model/GroupBase.h"
#include "model/Layer.h"
#include "model/PathLayer.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "model/components/ComponentLayer.h"
#include "style/VazStyle.h"

namespace Ostrel::OpCommands {

Pick PickExtensions::Compute(const std::vector<std::shared_ptr<Vaz::Layer>>& layers, bool viewOnly, bool exportOnly) {
    Pick pick = Pick::Initialized;
    if (viewOnly) pick |= Pick::ViewOnly;
    if (exportOnly) pick |= Pick::ExportOnly;
    if (layers.empty()) return pick | Pick::Empty;
    pick |= layers.size() == 1 ? Pick::Single : Pick::Multi;
    bool allInGroup = true;
    for (const auto& layer : layers) {
        auto* parent = layer->ParentLayer();
        if (layer->InsideInstance()) pick |= Pick::ComponentGenerated;
        if (layer->IsLocked()) pick |= Pick::Locked;
        if (layer->IsVisible()) pick |= Pick::Visible;
        if (layer->InsideLock()) pick |= Pick::ParentLocked;
        if (layer->Kind() == Vaz::LayerKind::Text) pick |= Pick::Text;
        if (layer->Kind() == Vaz::LayerKind::Hotspot) pick |= Pick::Hotspot;
        if (layer->Kind() == Vaz::LayerKind::Instance) pick |= Pick::Instance;
        if (auto* frame = dynamic_cast<Vaz::FrameLayer*>(layer.get())) {
            pick |= Pick::Frame;
            if (parent && parent->Kind() == Vaz::LayerKind::Page)
                pick |= Pick::RootFrame;
            else
                pick |= Pick::NestedFrame;
            if (dynamic_cast<Vaz::ComponentLayer*>(frame)) pick |= Pick::Component;
        }
        if (dynamic_cast<Vaz::GroupBase*>(layer.get())) pick |= Pick::Group;
        if (dynamic_cast<Vaz::PathLayer*>(layer.get())) pick |= Pick::Path;
        if (auto* styled = dynamic_cast<Vaz::StyledLayer*>(layer.get()); styled && styled->Style().Image())
            pick |= Pick::Image;
        if (layer->CanLayoutAndNotInGroup()) pick |= Pick::CanLayoutNotGroup;
        if (!parent || !dynamic_cast<Vaz::GroupBase*>(parent)) allInGroup = false;
    }
    if (allInGroup) pick |= Pick::AllInGroup;
    return pick;
}

} // namespace Ostrel::OpCommands
