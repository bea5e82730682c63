#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mvvm/core/ObservableCollection.h"

namespace Ostrel {

// A node of a slash-named tree: a group (no item) or the node of one item (the last part of its name).
// Name, parent, item and level never change; an item whose name changes gets new nodes. Nodes live in
// shared_ptr in their parent's Children (or the tree's Items); the parent link is weak.
//
// Traits: static const std::string& Name(const TItem&); static const char* ItemLabel() ("Variable: ").
template <class TItem, class Traits>
class SlashNameTreeItem : public std::enable_shared_from_this<SlashNameTreeItem<TItem, Traits>> {
public:
    using Ptr = std::shared_ptr<SlashNameTreeItem>;

    SlashNameTreeItem(std::string name, std::shared_ptr<TItem> item, const Ptr& parent, bool expanded)
        : m_name(std::move(name)),
          m_item(std::move(item)),
          m_parent(parent),
          m_level(parent ? parent->Level() + 1 : 0),
          m_isExpanded(expanded) {}
    SlashNameTreeItem(const SlashNameTreeItem&) = delete;
    SlashNameTreeItem& operator=(const SlashNameTreeItem&) = delete;

    // This node's own (trimmed) part of the name.
    const std::string& Name() const { return m_name; }
    // The item, none for a group.
    const std::shared_ptr<TItem>& Item() const { return m_item; }
    bool IsGroup() const { return m_item == nullptr; }
    ObservableCollection<Ptr>& Children() { return m_children; }
    const ObservableCollection<Ptr>& Children() const { return m_children; }
    // None at root level, or once the parent is gone.
    Ptr Parent() const { return m_parent.lock(); }
    int Level() const { return m_level; }
    // The starting state of the panel's row.
    bool IsExpanded() const { return m_isExpanded; }

    // The item's name as stored, or for a group the names from the root down joined by " / ".
    std::string FullName() const { return m_item ? Traits::Name(*m_item) : BuildGroupName(); }
    std::string BuildGroupName() const {
        std::vector<const SlashNameTreeItem*> chain{this};
        std::vector<Ptr> keep; // keeps the ancestors alive while their names are read
        for (Ptr p = Parent(); p; p = p->Parent()) {
            keep.push_back(p);
            chain.push_back(p.get());
        }
        std::string text;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!text.empty() || it != chain.rbegin()) text += " / ";
            text += (*it)->m_name;
        }
        return text;
    }
    // "Group: A / B" or "Variable: A/B".
    std::string ToString() const {
        return (m_item ? std::string(Traits::ItemLabel()) : std::string("Group: ")) + FullName();
    }

private:
    std::string m_name;
    std::shared_ptr<TItem> m_item;
    std::weak_ptr<SlashNameTreeItem> m_parent;
    int m_level;
    bool m_isExpanded;
    ObservableCollection<Ptr> m_children;
};

} // namespace Ostrel
