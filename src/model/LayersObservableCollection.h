#pragma once

#include "model/ILayersCollection.h"
#include "model/INodesCollection.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel::Vaz {

// The observable children list of a container layer. Single-item operations raise "Count"/"Item[]" and
// one notification with the item and its index; batch operations (AddRange, RemoveRange, Clear) change
// the list directly and raise exactly one Add or Remove carrying all items with starting index -1, never
// a Reset. Items travel in the notifications as std::shared_ptr<Layer>.
//
// The list guards its owner's tree: a null layer, a layer already in the list, the owner itself or one of
// its ancestors is refused with an error before anything changes, and a batch remove of a layer that is
// not a member fails before anything changes.
class LayersObservableCollection final : public ILayersCollection,
                                         public INotifyCollectionChanged,
                                         public INotifyPropertyChanged {
public:
    // owner: the layer whose children these are (not owned), or null for a free-standing list.
    explicit LayersObservableCollection(const Layer* owner = nullptr);
    ~LayersObservableCollection() override;
    LayersObservableCollection(const LayersObservableCollection&) = delete;
    LayersObservableCollection& operator=(const LayersObservableCollection&) = delete;

    int Count() const override { return static_cast<int>(m_items.size()); }
    bool IsReadOnly() const override { return false; }
    const std::shared_ptr<Layer>& At(int index) const override;
    // Replace: the owner lets the old layer go and takes the new one in.
    void SetAt(int index, std::shared_ptr<Layer> layer) override;
    int IndexOf(const Layer& layer) const override;
    bool Contains(const Layer& layer) const override { return IndexOf(layer) >= 0; }
    void Add(std::shared_ptr<Layer> layer) override;
    void Insert(int index, std::shared_ptr<Layer> layer) override;
    bool Remove(const Layer& layer) override;
    void RemoveAt(int index) override;
    void Clear() override;
    void CopyTo(Items& array, int index) const override;
    void Move(int oldIndex, int newIndex) override;
    void AddRange(const Items& layers) override;
    void AddRangeSilent(const Items& layers) override;
    // ArgumentException, before anything changes, when a layer is not in the list.
    void RemoveRange(const Items& layers);
    void AddSilent(std::shared_ptr<Layer> layer) override;
    void AddKeepTransform(std::shared_ptr<Layer> layer) override;
    void AddSilentKeepTransform(std::shared_ptr<Layer> layer) override;
    void InsertSilent(int index, std::shared_ptr<Layer> layer) override;
    void InsertKeepTransform(int index, std::shared_ptr<Layer> layer) override;
    void Dispose() override;

    INotifyCollectionChanged* Notifications() override { return this; }
    INodesCollection& AsNodes() override { return m_nodeView; }

    CollectionChangedEvent& CollectionChanged() override { return m_collectionChanged; }
    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

private:
    // The list as nodes: accepts layers only.
    class NodeView final : public INodesCollection {
    public:
        explicit NodeView(LayersObservableCollection& list) : m_list(list) {}
        int Count() const override { return m_list.Count(); }
        bool IsReadOnly() const override { return false; }
        std::shared_ptr<Node> At(int index) const override;
        void SetAt(int index, std::shared_ptr<Node> node) override;
        int IndexOf(const Node& node) const override;
        bool Contains(const Node& node) const override { return IndexOf(node) >= 0; }
        void Add(std::shared_ptr<Node> node) override;
        void Insert(int index, std::shared_ptr<Node> node) override;
        bool Remove(const Node& node) override;
        void RemoveAt(int index) override { m_list.RemoveAt(index); }
        void Clear() override { m_list.Clear(); }
        void CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const override;
        void AddRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
        void RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) override;
        void AddSilent(std::shared_ptr<Node> node) override;
        void Dispose() override { m_list.Dispose(); }

    private:
        LayersObservableCollection& m_list;
    };

    void CheckNewItem(const std::shared_ptr<Layer>& layer) const;
    // The cached positions of the items from..end (lists with an owner only).
    void Renumber(std::size_t from);
    void Forget(Layer& layer) const;
    void InsertItem(int index, std::shared_ptr<Layer> layer);
    void AddBatch(const Items& layers, bool silent);
    void RaiseProperty(const PropertyChangedEventArgs& args);
    void Raise(const NotifyCollectionChangedEventArgs& args);

    const Layer* m_owner;
    Items m_items;
    NodeView m_nodeView{*this};
    CollectionChangedEvent m_collectionChanged;
    PropertyChangedEvent m_propertyChanged;
};

} // namespace Ostrel::Vaz
