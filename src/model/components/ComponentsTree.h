#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/components/ComponentLayer.h"
#include "style/SlashNameTree.h"

namespace Ostrel::Vaz {

struct ComponentsTreeTraits {
    static const std::string& Name(const ComponentLayer& component) { return component.Name(); }
    static const char* ItemLabel() { return "Component: "; }
    // A change event that names neither the old nor the new name is ignored.
    static Subscription SubscribeToNameChanges(
        ComponentLayer& component, std::function<void(ComponentLayer&, const NameChangedEventArgs&)> handler) {
        return component.ComponentNameChanged().Subscribe(
            [handler = std::move(handler)](ComponentLayer& sender, const NameChangedEventArgs& args) {
                if (args.OldName.empty() && args.NewName.empty()) return;
                handler(sender, args);
            });
    }
};

using ComponentsTreeItem = SlashNameTreeItem<ComponentLayer, ComponentsTreeTraits>;

// The document's own components grouped by their slash-separated names; the components of one group are
// the states of each other. Fed by the component registry's events. Render thread only.
class ComponentsTree : public SlashNameTree<ComponentLayer, ComponentsTreeTraits> {
public:
    // The component nodes of the list that holds the component's node, in list order (its own included).
    std::vector<NodePtr> FindNeighbors(const std::shared_ptr<ComponentLayer>& component);
    // Every node in pre-order.
    std::vector<NodePtr> GetAllItems() const { return WalkTree(Items()); }
    void Dispose() { Clear(); }
};

class ComponentsTreeItemExtensions {
public:
    ComponentsTreeItemExtensions() = delete;
    static std::vector<std::string> GetComponentNameParts(const std::string& name);
    // All parts but the last joined by " / "; empty for a name of one part or none.
    static std::string GetComponentNameWithoutStateName(const std::string& name);
    // Replaces the part at index by text and renames the component; ArgumentOutOfRangeException, name
    // unchanged, past the parts.
    static void RenameComponentGroup(ComponentLayer& component, const std::string& text, int index);
};

} // namespace Ostrel::Vaz
