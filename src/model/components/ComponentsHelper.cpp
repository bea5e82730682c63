// Override paths and the component recursion test.
#include "model/components/ComponentsHelper.h"

#include <algorithm>
#include <unordered_set>

#include "model/ILayersCollection.h"
#include "model/StyledLayer.h"
#include "model/components/ComponentLayer.h"
#include "model/components/InstanceLayer.h"
#include "style/EmptyStyleLink.h"
#include "style/OverriddenStyleLink.h"
#include "style/SharedStyle.h"

namespace Ostrel::Vaz {

namespace {

// Steps 2 and 3 of the path: master ids from the outside in; `top` receives the outermost instance.
std::vector<Guid> CollectPath(const Layer& layer, const Layer*& top) {
    std::vector<Guid> reversed;
    const Layer* current = &layer;
    top = nullptr;
    for (Layer* p = layer.ParentLayer(); p; p = p->ParentLayer()) {
        if (p->Kind() != LayerKind::Instance) continue;
        auto master = current->ClonedFrom();
        reversed.push_back(master ? master->Id() : Guid::Empty());
        current = p;
        top = p;
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

template <class Fn>
void ForEachInSubtree(Layer& root, Fn&& fn) {
    std::vector<Layer*> pending{&root};
    while (!pending.empty()) {
        Layer* layer = pending.back();
        pending.pop_back();
        fn(*layer);
        const auto& children = layer->Layers();
        for (int i = children.Count() - 1; i >= 0; --i) pending.push_back(children.At(i).get());
    }
}

} // namespace

std::vector<Guid> ComponentsHelper::GetOverrideTargetIds(const Layer& layer) {
    if (layer.Kind() == LayerKind::Instance && !layer.IsComponentGenerated()) return {};
    const Layer* top = nullptr;
    return CollectPath(layer, top);
}

std::vector<Guid> ComponentsHelper::GetGeneratedTargetSelectionIds(const Layer& layer) {
    const Layer* top = nullptr;
    std::vector<Guid> path = CollectPath(layer, top);
    path.insert(path.begin(), top ? top->Id() : layer.Id());
    return path;
}

bool ComponentsHelper::StartsWith(std::span<const Guid> ids, std::span<const Guid> prefix) {
    if (prefix.empty() || prefix.size() > ids.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), ids.begin());
}

InstanceLayer* ComponentsHelper::GetTopInstance(const Layer& layer) {
    if (layer.IsComponentGenerated()) {
        InstanceLayer* top = nullptr;
        for (Layer* p = layer.ParentLayer(); p; p = p->ParentLayer()) {
            if (auto* instance = dynamic_cast<InstanceLayer*>(p)) top = instance;
        }
        return top;
    }
    if (layer.Kind() == LayerKind::Instance)
        return const_cast<InstanceLayer*>(dynamic_cast<const InstanceLayer*>(&layer));
    return nullptr;
}

InstanceLayer* ComponentsHelper::GetInstanceNode(const Layer& layer) { return GetTopInstance(layer); }

std::vector<std::shared_ptr<NodeOverride>> ComponentsHelper::GetOverridesForNodeAndNestedNodes(const Layer& layer) {
    if (layer.IsComponentGenerated()) {
        std::vector<Guid> path = GetOverrideTargetIds(layer);
        InstanceLayer* top = GetTopInstance(layer);
        if (!top) return {};
        std::vector<std::shared_ptr<NodeOverride>> result;
        for (const auto& item : top->Overrides()) {
            if (StartsWith(item->TargetIds(), path)) result.push_back(item);
        }
        return result;
    }
    if (auto* instance = dynamic_cast<const InstanceLayer*>(&layer)) return instance->Overrides();
    return {};
}

void ComponentsHelper::AddToTopInstance(const Layer& layer, std::shared_ptr<NodeOverride> item) {
    // A build re-making generated content (a scaled one resizing it) records nothing.
    if (InstanceLayer::IsBuildRunning()) return;
    if (InstanceLayer* top = GetTopInstance(layer)) top->AddOverride(std::move(item));
}

void ComponentsHelper::RemoveOverride(InstanceLayer& instance, Layer* target, const NodeOverride& item) {
    instance.RemoveOverride(item);
    if (!target) return;
    if (item.Type() == OverrideType::Style) {
        auto* styled = dynamic_cast<StyledLayer*>(target);
        auto* overridden = styled ? dynamic_cast<const OverriddenStyleLink*>(styled->StyleLink().get()) : nullptr;
        if (overridden) {
            auto replaced = overridden->ReplacedStyle();
            if (replaced)
                styled->SetStyleLink(replaced);
            else
                styled->SetStyleLink(EmptyStyleLink::Instance());
        }
    } else if (item.Type() == OverrideType::NestedComponent) {
        auto* nested = dynamic_cast<InstanceLayer*>(target);
        auto* overridden =
            nested ? dynamic_cast<const OverriddenComponentLink*>(nested->ComponentLink().get()) : nullptr;
        if (overridden) {
            auto replaced = overridden->ReplacedComponent();
            if (replaced)
                nested->SetComponentLink(replaced);
            else
                nested->SetComponentLink(EmptyComponentLink::Instance());
        }
    }
}

bool ComponentsHelper::IsRecursiveComponents(Layer& target, const ComponentLayer* component) {
    if (!component) return false;
    std::shared_ptr<ComponentLayer> owner;
    auto* targetInstance = dynamic_cast<InstanceLayer*>(&target);
    if (targetInstance) owner = targetInstance->ComponentLink()->Component();
    if (!owner) {
        if (auto* self = dynamic_cast<ComponentLayer*>(&target))
            owner = std::static_pointer_cast<ComponentLayer>(std::static_pointer_cast<Layer>(self->shared_from_this()));
    }
    if (!owner) {
        for (Layer* p = target.ParentLayer(); p && !owner; p = p->ParentLayer()) {
            if (auto* instance = dynamic_cast<InstanceLayer*>(p)) owner = instance->ComponentLink()->Component();
        }
    }
    if (!owner) {
        for (Layer* p = target.ParentLayer(); p && !owner; p = p->ParentLayer()) {
            if (auto* found = dynamic_cast<ComponentLayer*>(p))
                owner = std::static_pointer_cast<ComponentLayer>(
                    std::static_pointer_cast<Layer>(found->shared_from_this()));
        }
    }
    if (owner && owner->GetComponentId() == component->GetComponentId()) return true;
    auto& root = const_cast<ComponentLayer&>(*component);
    if (targetInstance) {
        auto named = targetInstance->ComponentLink()->ComponentId();
        if (named && *named == component->GetComponentId()) return true;
        bool found = false;
        ForEachInSubtree(root, [&](Layer& layer) {
            auto* instance = dynamic_cast<InstanceLayer*>(&layer);
            if (!instance || found) return;
            auto resolved = instance->ComponentLink()->Component();
            std::optional<Guid> id;
            if (resolved) id = resolved->GetComponentId();
            if (id == named) found = true;
        });
        return found;
    }
    if (auto* targetComponent = dynamic_cast<ComponentLayer*>(&target)) {
        bool found = false;
        ForEachInSubtree(root, [&](Layer& layer) {
            auto* instance = dynamic_cast<InstanceLayer*>(&layer);
            if (!instance || found) return;
            auto id = instance->ComponentLink()->ComponentId();
            if (id && *id == targetComponent->GetComponentId()) found = true;
        });
        return found;
    }
    return false;
}

bool ComponentsHelper::ContainsItself(const ComponentLayer& component) {
    // Depth-first over the components reachable through instance links, with the path kept: meeting a
    // component already on the path is a cycle.
    std::vector<const ComponentLayer*> path;
    std::unordered_set<const ComponentLayer*> finished;
    auto visit = [&](auto&& self, const ComponentLayer& current) -> bool {
        if (std::find(path.begin(), path.end(), &current) != path.end()) return true;
        if (finished.contains(&current)) return false;
        path.push_back(&current);
        bool cycle = false;
        ForEachInSubtree(const_cast<ComponentLayer&>(current), [&](Layer& layer) {
            if (cycle) return;
            auto* instance = dynamic_cast<InstanceLayer*>(&layer);
            if (!instance) return;
            if (auto linked = instance->ComponentLink()->Component()) cycle = self(self, *linked);
        });
        path.pop_back();
        finished.insert(&current);
        return cycle;
    };
    return visit(visit, component);
}

} // namespace Ostrel::Vaz
