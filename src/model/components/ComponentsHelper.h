#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class InstanceLayer;
class Layer;
class NodeOverride;

// Paths of layers inside instances, the overrides that concern a layer, and the test that keeps components
// from containing themselves. Stateless; render thread.
class ComponentsHelper {
public:
    // The master-node ids of the nested instances between the top instance and the layer, then the layer's
    // own master-node id; empty for a placed instance or a layer outside instances.
    static std::vector<Guid> GetOverrideTargetIds(const Layer& layer);
    // The top instance's layer id followed by the override path.
    static std::vector<Guid> GetGeneratedTargetSelectionIds(const Layer& layer);
    static bool StartsWith(std::span<const Guid> ids, std::span<const Guid> prefix);
    // The overrides of the owning instance that target the layer or anything below it.
    static std::vector<std::shared_ptr<NodeOverride>> GetOverridesForNodeAndNestedNodes(const Layer& layer);
    // The top instance of a generated layer, a placed instance itself, else null.
    static InstanceLayer* GetInstanceNode(const Layer& layer);
    // The outermost instance above a generated layer; a placed instance itself; else null.
    static InstanceLayer* GetTopInstance(const Layer& layer);
    // Removes the override and undoes at once what a rebuild would not restore (style and component
    // links swapped by it).
    static void RemoveOverride(InstanceLayer& instance, Layer* target, const NodeOverride& item);
    // Whether putting an instance of `component` at `target` would make a component contain itself.
    static bool IsRecursiveComponents(Layer& target, const ComponentLayer* component);
    // Whether a component contains an instance of itself at any depth, through other components too.
    static bool ContainsItself(const ComponentLayer& component);
    // Adds an override of kind T for the layer to its top instance (nothing without one).
    template <class T, class Setup>
    static void AddOverrideToTopInstance(const Layer& layer, Setup&& setup);

private:
    static void AddToTopInstance(const Layer& layer, std::shared_ptr<NodeOverride> item);
};

template <class T, class Setup>
void ComponentsHelper::AddOverrideToTopInstance(const Layer& layer, Setup&& setup) {
    auto item = std::make_shared<T>();
    item->SetTargetIds(GetOverrideTargetIds(layer));
    setup(*item);
    AddToTopInstance(layer, std::move(item));
}

} // namespace Ostrel::Vaz
