#pragma once

#include "model/INodesCollection.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel::Vaz {

// The observable children list of an overlay node that has children. Same rules as the layer list:
// single-item operations raise "Count"/"Item[]" and one notification, batch operations one Add or Remove
// with starting index -1, never a Reset. Items travel in the notifications as std::shared_ptr<Node>.
// A null node, a node already in the list, the owner or one of its ancestors is refused before anything
// changes, and so is a batch remove of a node that is not a member.
class NodesObservableCollection final : public INodesCollection,
                                        public INotifyCollectionChanged,
                                        public INotifyPropertyChanged {
public:
    // owner: the node whose children these are (not owned), or null.
    explicit NodesObservableCollection(const Node* owner = nullptr) : m_owner(owner) {}

    int Count() const override { return static_cast<int>(m_items.size()); }
    bool IsReadOnly() const override { return false; }
    std::shared_ptr<Node> At(int index) const override;
    void SetAt(int index, std::shared_ptr<Node> node) override;
    int IndexOf(const Node& node) const override;
    bool Contains(const Node& node) const override { return IndexOf(node) >= 0; }
    void Add(std::shared_ptr<Node> node) override;
    void Insert(int index, std::shared_ptr<Node> node) override;
    bool Remove(const Node& node) override;
    void RemoveAt(int index) override;
    void Clear() override;
    void CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const override;
    void AddRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
    void RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
    void AddSilent(std::shared_ptr<Node> node) override;
    void Dispose() override { m_items.clear(); }

    CollectionChangedEvent& CollectionChanged() override { return m_collectionChanged; }
    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

private:
    void CheckNewItem(const std::shared_ptr<Node>& node) const;
    void InsertItem(int index, std::shared_ptr<Node> node);
    void RaiseProperty(const char* name);

    const Node* m_owner;
    std::vector<std::shared_ptr<Node>> m_items;
    CollectionChangedEvent m_collectionChanged;
    PropertyChangedEvent m_propertyChanged;
};

} // namespace Ostrel::Vaz
