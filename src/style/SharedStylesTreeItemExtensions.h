#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "style/SharedStylesTree.h"

namespace Ostrel {

// Name parts, walks and group renames over the shared-styles tree.
class SharedStylesTreeItemExtensions {
public:
    SharedStylesTreeItemExtensions() = delete;

    // Split at every "/", each piece trimmed, empty pieces dropped; case kept.
    static std::vector<std::string> GetSlashNameParts(std::string_view name) {
        return SlashNameParts::GetSlashNameParts(name);
    }
    static std::vector<SharedStylesTree::NodePtr> WalkTree(const SharedStylesTree::NodeList& nodes) {
        return SharedStylesTree::WalkTree(nodes);
    }
    // The parent, grandparent and so on, nearest first; empty at root level.
    static std::vector<SharedStylesTree::NodePtr> GetParents(const SharedStylesTreeItem& node) {
        return SharedStylesTree::GetParents(node);
    }

    // Replaces the name part at index (0 = outermost group) by text and renames the style, which moves it
    // in every tree that holds it. ArgumentOutOfRangeException, name unchanged, when index is past the
    // parts.
    static void RenameStyleGroup(SharedStyle& style, const std::string& text, int index) {
        style.SetName(SlashNameParts::ReplacePart(style.Name(), text, index));
    }
};

} // namespace Ostrel
