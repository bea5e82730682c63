#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mvvm/core/ObservableCollection.h"
#include "platform/base/Event.h"
#include "style/NameChangedEventArgs.h"
#include "style/SlashNameParts.h"
#include "style/SlashNameTreeItem.h"

namespace Ostrel {

// A tree derived from the slash-separated names of its items (groups exist only in the names), kept up to
// date as items are added, removed and renamed. Keeps insertion order; panels sort their own mirrors.
// The tree subscribes to each item's name changes at most once and drops every subscription when it is
// cleared or destroyed. Render-thread object: no locks.
//
// Traits, besides those of SlashNameTreeItem:
//   static Subscription SubscribeToNameChanges(TItem&, std::function<void(TItem&, const NameChangedEventArgs&)>);
template <class TItem, class Traits>
class SlashNameTree {
public:
    using Node = SlashNameTreeItem<TItem, Traits>;
    using NodePtr = std::shared_ptr<Node>;
    using ItemPtr = std::shared_ptr<TItem>;
    using NodeList = ObservableCollection<NodePtr>;

    SlashNameTree() = default;
    SlashNameTree(const SlashNameTree&) = delete;
    SlashNameTree& operator=(const SlashNameTree&) = delete;
    ~SlashNameTree() { m_subscriptions.clear(); }

    NodeList& Items() { return m_items; }
    const NodeList& Items() const { return m_items; }

    // The name's parts; a name without parts is its own single part.
    static std::vector<std::string> GetNameParts(const std::string& name) {
        auto parts = SlashNameParts::GetSlashNameParts(name);
        if (parts.empty()) parts.push_back(name);
        return parts;
    }

    // Finds or makes the nodes of name's path (the item's current name when none is given) and returns the
    // last. A node that holds another item is never taken as a group, and the last part never resolves to
    // a group: an item named like an existing group gets its own node beside it.
    NodePtr DigDown(const ItemPtr& item, const std::optional<std::string>& name, bool expanded) {
        const std::string& full = name ? *name : Traits::Name(*item);
        auto parts = GetNameParts(full);
        NodePtr current;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            bool last = i + 1 == parts.size();
            NodeList& list = current ? current->Children() : m_items;
            NodePtr found;
            for (const auto& node : list) {
                if (node->Item() == item ||
                    (!last && node->IsGroup() && SlashNameParts::EqualsIgnoreCase(node->Name(), parts[i]))) {
                    found = node;
                    break;
                }
            }
            if (!found) {
                found = std::make_shared<Node>(parts[i], last ? item : nullptr, current, expanded);
                list.Add(found);
            }
            current = found;
        }
        return current;
    }

    // Puts the item under its current name and follows its renames.
    void Add(const ItemPtr& item, bool expanded) {
        DigDown(item, std::nullopt, expanded);
        Subscribe(item);
    }

    // No name given: the item's current name. A shared object rather than a temporary, which GCC 12 wrongly
    // reports as read uninitialized once inlined.
    static const std::optional<std::string>& CurrentName() {
        static const std::optional<std::string> s_none;
        return s_none;
    }

    // Takes out the item's node under name (its current name when none is given), the groups left empty
    // and the subscription.
    void Remove(const ItemPtr& item, const std::optional<std::string>& name = CurrentName()) {
        NodePtr node = DigDown(item, name, false);
        NodePtr parent = node->Parent();
        RemoveItem(node);
        RemoveEmptyParentGroups(parent);
        Unsubscribe(*item);
    }

    // Moves the item from oldName to its current name; the new path's nodes start expanded.
    void Update(const ItemPtr& item, const std::optional<std::string>& oldName) {
        Remove(item, oldName);
        Add(item, true);
    }

    // The name-change handler.
    void OnUpdated(TItem& sender, const NameChangedEventArgs& args) {
        auto it = m_subscriptions.find(&sender);
        ItemPtr item = it != m_subscriptions.end() ? it->second.first.lock() : nullptr;
        if (item) Update(item, args.OldName);
    }

    // Takes the node (with everything under it) out of its list.
    void RemoveItem(const NodePtr& node) { GetParentItems(*node).Remove(node); }

    // From node upwards: removes nodes left without children, stopping at one that has some or after the
    // root level.
    void RemoveEmptyParentGroups(NodePtr node) {
        while (node && node->Children().Count() == 0) {
            NodePtr parent = node->Parent();
            GetParentItems(*node).Remove(node);
            node = parent;
        }
    }

    NodeList& GetParentItems(const Node& node) {
        NodePtr parent = node.Parent();
        return parent ? parent->Children() : m_items;
    }

    // Follows the item's renames; at most one subscription per item.
    void Subscribe(const ItemPtr& item) {
        Unsubscribe(*item);
        Subscription subscription = Traits::SubscribeToNameChanges(
            *item, [this](TItem& sender, const NameChangedEventArgs& args) { OnUpdated(sender, args); });
        m_subscriptions.emplace(item.get(), std::make_pair(std::weak_ptr<TItem>(item), std::move(subscription)));
    }
    void Unsubscribe(TItem& item) { m_subscriptions.erase(&item); }

    // Unsubscribes from every item that holds a node and empties the tree.
    void Clear() {
        for (const auto& node : WalkTree(m_items)) {
            if (node->Item()) Unsubscribe(*node->Item());
        }
        m_items.Clear();
    }

    // The nodes and everything under them, in pre-order.
    static std::vector<NodePtr> WalkTree(const NodeList& nodes) {
        std::vector<NodePtr> out;
        std::function<void(const NodeList&)> walk = [&](const NodeList& list) {
            for (const auto& node : list) {
                out.push_back(node);
                walk(node->Children());
            }
        };
        walk(nodes);
        return out;
    }

    // The parent, grandparent and so on, nearest first.
    static std::vector<NodePtr> GetParents(const Node& node) {
        std::vector<NodePtr> out;
        for (NodePtr p = node.Parent(); p; p = p->Parent()) out.push_back(p);
        return out;
    }

private:
    NodeList m_items;
    std::unordered_map<TItem*, std::pair<std::weak_ptr<TItem>, Subscription>> m_subscriptions;
};

} // namespace Ostrel
