#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "style/SharedStyle.h"
#include "style/SlashNameTree.h"

namespace Ostrel {

struct SharedStylesTreeTraits {
    static const std::string& Name(const SharedStyle& style) { return style.Name(); }
    static const char* ItemLabel() { return "Style: "; }
    static Subscription SubscribeToNameChanges(SharedStyle& style,
                                               std::function<void(SharedStyle&, const NameChangedEventArgs&)> handler) {
        return style.NameChanged().Subscribe(std::move(handler));
    }
};

using SharedStylesTreeItem = SlashNameTreeItem<SharedStyle, SharedStylesTreeTraits>;

// The shared styles of one kind (layer or text) grouped by their slash-separated names; owned by a style
// container, which adds and removes the document's styles as they are registered.
class SharedStylesTree : public SlashNameTree<SharedStyle, SharedStylesTreeTraits> {
public:
    // Follows the style's renames; at most one subscription per style.
    void SubscribeToStyleUpdates(const std::shared_ptr<SharedStyle>& style) { Subscribe(style); }
    void UnsubscribeFromStyleUpdates(SharedStyle& style) { Unsubscribe(style); }

    // Unsubscribes from every style in the tree and empties it.
    void Dispose() { Clear(); }

    // The nodes and everything under them in pre-order; GetItems(Items()) is every node of the tree.
    static std::vector<NodePtr> GetItems(const NodeList& nodes) { return WalkTree(nodes); }
};

} // namespace Ostrel
