// The slash-named tree of a document's components.
#include "model/components/ComponentsTree.h"

#include "style/SlashNameParts.h"

namespace Ostrel::Vaz {

std::vector<ComponentsTree::NodePtr> ComponentsTree::FindNeighbors(const std::shared_ptr<ComponentLayer>& component) {
    NodePtr node = DigDown(component, std::nullopt, false);
    std::vector<NodePtr> result;
    for (const auto& sibling : GetParentItems(*node)) {
        if (sibling->Item()) result.push_back(sibling);
    }
    return result;
}

std::vector<std::string> ComponentsTreeItemExtensions::GetComponentNameParts(const std::string& name) {
    return SlashNameParts::GetSlashNameParts(name);
}

std::string ComponentsTreeItemExtensions::GetComponentNameWithoutStateName(const std::string& name) {
    auto parts = GetComponentNameParts(name);
    std::string text;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) text += (i ? " / " : "") + parts[i];
    return text;
}

void ComponentsTreeItemExtensions::RenameComponentGroup(ComponentLayer& component, const std::string& text, int index) {
    component.SetName(SlashNameParts::ReplacePart(component.Name(), text, index));
}

} // namespace Ostrel::Vaz
