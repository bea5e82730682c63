#include "model/CopyPasteHelper.h"

#include <algorithm>
#include <set>

#include "model/Flow.h"
#include "model/IComponentsService.h"
#include "model/ILayersCollection.h"
#include "model/LayersBag.h"
#include "model/PageLayer.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentLink.h"
#include "model/components/InstanceLayer.h"

namespace Ostrel::Vaz {

namespace {

void WalkPasted(const std::shared_ptr<Layer>& layer, const std::function<void(Layer&)>& action) {
    if (!layer) return;
    action(*layer);
    for (int i = 0; i < layer->Layers().Count(); ++i) WalkPasted(layer->Layers().At(i), action);
}

} // namespace

std::vector<std::shared_ptr<ComponentLayer>> CopyPasteHelper::PasteComponents(const std::vector<PastedItem>& items,
                                                                              IComponentsService& storage,
                                                                              const ComponentsPageSource& pageSource,
                                                                              std::shared_ptr<Layer>& componentsPage,
                                                                              bool& created) {
    std::vector<std::shared_ptr<ComponentLayer>> fresh;
    std::set<Guid> seenIds;
    for (const auto& item : items) {
        for (const auto& component : item.Components) {
            if (!component || std::find(fresh.begin(), fresh.end(), component) != fresh.end()) continue;
            const Guid& id = component->GetComponentId();
            if (seenIds.count(id) || storage.GetComponent(id)) continue;
            seenIds.insert(id);
            fresh.push_back(component);
        }
    }
    if (fresh.empty()) return {};
    bool made = false;
    std::shared_ptr<Layer> page = pageSource(made);
    if (!page) return {};
    componentsPage = page;
    if (made) created = true;
    auto* pageLayer = dynamic_cast<PageLayer*>(page.get());
    for (const auto& component : fresh) {
        if (pageLayer) {
            gfx::SKPoint at = pageLayer->GetDefaultObjectCreatePosition();
            component->SetPos(at.x, at.y);
        }
        page->Layers().Add(component);
    }
    return fresh;
}

std::map<Guid, Guid> CopyPasteHelper::MakeIdsUnique(const std::vector<std::shared_ptr<Layer>>& pasted,
                                                    const LayersBag& target, IComponentsService* storage) {
    std::map<Guid, Guid> replaced;
    std::set<Guid> used;
    std::set<Guid> usedComponents;
    // Each pasted tree is its own copy: links inside it follow the ids given within it.
    for (const auto& root : pasted) {
        std::map<Guid, Guid> layerIds;
        std::map<Guid, Guid> componentIds;
        WalkPasted(root, [&](Layer& layer) {
            Guid id = layer.Id();
            if (used.count(id) || target.Get(id)) {
                Guid fresh = Guid::NewGuid();
                while (used.count(fresh) || target.Get(fresh)) fresh = Guid::NewGuid();
                layerIds[id] = fresh;
                replaced[id] = fresh;
                layer.SetId(fresh);
                id = fresh;
            }
            used.insert(id);
            if (auto* component = dynamic_cast<ComponentLayer*>(&layer)) {
                Guid cid = component->GetComponentId();
                auto known = storage ? storage->GetComponent(cid) : nullptr;
                if (usedComponents.count(cid) || (known && known.get() != component)) {
                    Guid fresh = Guid::NewGuid();
                    componentIds[cid] = fresh;
                    component->SetComponentId(fresh);
                    cid = fresh;
                }
                usedComponents.insert(cid);
            }
        });
        if (layerIds.empty() && componentIds.empty()) continue;
        WalkPasted(root, [&](Layer& layer) {
            bool changed = false;
            FlowArray remapped;
            for (const Flow& flow : *layer.Flows()) {
                std::optional<Guid> to = flow.Action ? flow.Action->TargetId() : std::nullopt;
                auto it = to ? layerIds.find(*to) : layerIds.end();
                if (it == layerIds.end()) {
                    remapped.push_back(flow);
                    continue;
                }
                remapped.push_back(Flow{flow.Trigger, std::make_shared<const UnresolvedFlowLink>(it->second)});
                changed = true;
            }
            if (changed) layer.SetFlows(std::make_shared<const FlowArray>(std::move(remapped)));
            auto* instance = dynamic_cast<InstanceLayer*>(&layer);
            if (!instance || !instance->ComponentLink() || instance->ComponentLink()->Component()) return;
            std::optional<Guid> cid = instance->ComponentLink()->ComponentId();
            auto it = cid ? componentIds.find(*cid) : componentIds.end();
            if (it != componentIds.end())
                instance->SetComponentLink(std::make_shared<UnresolvedComponentLink>(it->second));
        });
    }
    return replaced;
}

void CopyPasteHelper::TransferData(Layer& layer) {
    if (auto* styled = dynamic_cast<StyledLayer*>(&layer)) styled->RefreshLink();
}

} // namespace Ostrel::Vaz
