#include "model/NodesObservableCollection.h"

#include <algorithm>
#include <unordered_set>

#include "model/Node.h"
#include "mvvm/core/BreakIntoDebugger.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

std::shared_ptr<Node> NodesObservableCollection::At(int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return m_items[static_cast<std::size_t>(index)];
}

int NodesObservableCollection::IndexOf(const Node& node) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == &node) return static_cast<int>(i);
    }
    return -1;
}

void NodesObservableCollection::CheckNewItem(const std::shared_ptr<Node>& node) const {
    if (!node) throw ArgumentNullException("item");
    if (Contains(*node)) throw ArgumentException("The node is already in this list.", "item");
    for (const Node* n = m_owner; n; n = n->Parent()) {
        if (n == node.get())
            throw InvalidOperationException("A node cannot be added to itself or to one of its descendants.");
    }
}

void NodesObservableCollection::RaiseProperty(const char* name) {
    if (m_propertyChanged.HandlerCount() > 0) m_propertyChanged.Raise(*this, PropertyChangedEventArgs(name));
}

void NodesObservableCollection::InsertItem(int index, std::shared_ptr<Node> node) {
    m_items.insert(m_items.begin() + index, node);
    RaiseProperty("Count");
    RaiseProperty("Item[]");
    m_collectionChanged.Raise(*this, NotifyCollectionChangedEventArgs::Added(std::move(node), index));
}

void NodesObservableCollection::SetAt(int index, std::shared_ptr<Node> node) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    CheckNewItem(node);
    BreakIntoDebugger();
    std::shared_ptr<Node> old = std::exchange(m_items[static_cast<std::size_t>(index)], node);
    RaiseProperty("Item[]");
    m_collectionChanged.Raise(*this,
                              NotifyCollectionChangedEventArgs::Replaced(std::move(node), std::move(old), index));
}

void NodesObservableCollection::Add(std::shared_ptr<Node> node) {
    CheckNewItem(node);
    InsertItem(Count(), std::move(node));
}

void NodesObservableCollection::Insert(int index, std::shared_ptr<Node> node) {
    if (index < -1) throw ArgumentOutOfRangeException("index");
    CheckNewItem(node);
    InsertItem(index == -1 || index > Count() ? Count() : index, std::move(node));
}

bool NodesObservableCollection::Remove(const Node& node) {
    int index = IndexOf(node);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void NodesObservableCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    std::shared_ptr<Node> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    RaiseProperty("Count");
    RaiseProperty("Item[]");
    m_collectionChanged.Raise(*this, NotifyCollectionChangedEventArgs::Removed(std::move(item), index));
}

void NodesObservableCollection::Clear() { RemoveRange(m_items); }

void NodesObservableCollection::CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    if (array.size() < static_cast<std::size_t>(index) + m_items.size())
        array.resize(static_cast<std::size_t>(index) + m_items.size());
    std::copy(m_items.begin(), m_items.end(), array.begin() + index);
}

void NodesObservableCollection::AddRange(const std::vector<std::shared_ptr<Node>>& nodes) {
    std::unordered_set<const Node*> seen;
    for (const auto& node : nodes) {
        CheckNewItem(node);
        if (!seen.insert(node.get()).second) throw ArgumentException("The node is given twice.", "collection");
    }
    m_items.insert(m_items.end(), nodes.begin(), nodes.end());
    m_collectionChanged.Raise(
        *this, NotifyCollectionChangedEventArgs::Added(std::vector<std::any>(nodes.begin(), nodes.end())));
}

void NodesObservableCollection::RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) {
    std::vector<std::shared_ptr<Node>> copy = nodes; // the caller may pass this list itself
    if (copy.empty()) return;
    std::unordered_set<const Node*> seen;
    for (const auto& node : copy) {
        if (!node || !Contains(*node)) throw ArgumentException("The node is not a member of this list.", "collection");
        if (!seen.insert(node.get()).second) throw ArgumentException("The node is given twice.", "collection");
    }
    for (const auto& node : copy) m_items.erase(std::find(m_items.begin(), m_items.end(), node));
    m_collectionChanged.Raise(
        *this, NotifyCollectionChangedEventArgs::Removed(std::vector<std::any>(copy.begin(), copy.end())));
}

void NodesObservableCollection::AddSilent(std::shared_ptr<Node> node) {
    CheckNewItem(node);
    node->SetFlag(NodeFlags::AddSilently, true);
    InsertItem(Count(), std::move(node));
}

} // namespace Ostrel::Vaz
