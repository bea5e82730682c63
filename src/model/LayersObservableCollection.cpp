#include "model/LayersObservableCollection.h"

#include <algorithm>
#include <any>
#include <unordered_set>

#include "model/Layer.h"
#include "mvvm/core/BreakIntoDebugger.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {
const PropertyChangedEventArgs& CountArgs() {
    static const auto* args = new PropertyChangedEventArgs("Count");
    return *args;
}
const PropertyChangedEventArgs& ItemArgs() {
    static const auto* args = new PropertyChangedEventArgs("Item[]");
    return *args;
}

std::shared_ptr<Layer> AsLayer(const std::shared_ptr<Node>& node) { return std::dynamic_pointer_cast<Layer>(node); }
} // namespace

LayersObservableCollection::LayersObservableCollection(const Layer* owner) : m_owner(owner) {}

LayersObservableCollection::~LayersObservableCollection() { Dispose(); }

const std::shared_ptr<Layer>& LayersObservableCollection::At(int index) const {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    return m_items[static_cast<std::size_t>(index)];
}

int LayersObservableCollection::IndexOf(const Layer& layer) const {
    // The children list of a layer keeps each item's index in the item; a layer that no such list holds is
    // not in this one. A layer on its way from another parent is still found by the scan below.
    if (m_owner) {
        if (layer.m_childList == this) {
            auto i = static_cast<std::size_t>(layer.m_childIndex);
            if (layer.m_childIndex >= 0 && i < m_items.size() && m_items[i].get() == &layer) return layer.m_childIndex;
        } else if (!layer.m_childList) {
            return -1;
        }
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == &layer) return static_cast<int>(i);
    }
    return -1;
}

void LayersObservableCollection::CheckNewItem(const std::shared_ptr<Layer>& layer) const {
    if (!layer) throw ArgumentNullException("item");
    if (Contains(*layer)) throw ArgumentException("The layer is already in this list.", "item");
    // The owner itself or one of its ancestors would make the tree a cycle.
    for (const Node* node = m_owner; node; node = node->Parent()) {
        if (node == layer.get())
            throw InvalidOperationException("A layer cannot be added to itself or to one of its descendants.");
    }
}

void LayersObservableCollection::Renumber(std::size_t from) {
    if (!m_owner) return;
    for (std::size_t i = from; i < m_items.size(); ++i) {
        m_items[i]->m_childList = this;
        m_items[i]->m_childIndex = static_cast<int>(i);
    }
}

void LayersObservableCollection::Forget(Layer& layer) const {
    if (layer.m_childList != this) return;
    layer.m_childList = nullptr;
    layer.m_childIndex = -1;
}

void LayersObservableCollection::InsertItem(int index, std::shared_ptr<Layer> layer) {
    m_items.insert(m_items.begin() + index, layer);
    Renumber(static_cast<std::size_t>(index));
    RaiseProperty(CountArgs());
    RaiseProperty(ItemArgs());
    Raise(NotifyCollectionChangedEventArgs::Added(std::move(layer), index));
}

void LayersObservableCollection::SetAt(int index, std::shared_ptr<Layer> layer) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    CheckNewItem(layer);
    BreakIntoDebugger();
    std::shared_ptr<Layer> old = std::exchange(m_items[static_cast<std::size_t>(index)], layer);
    Forget(*old);
    Renumber(static_cast<std::size_t>(index));
    RaiseProperty(ItemArgs());
    Raise(NotifyCollectionChangedEventArgs::Replaced(std::move(layer), std::move(old), index));
}

void LayersObservableCollection::Add(std::shared_ptr<Layer> layer) {
    CheckNewItem(layer);
    InsertItem(Count(), std::move(layer));
}

void LayersObservableCollection::Insert(int index, std::shared_ptr<Layer> layer) {
    if (index < -1) throw ArgumentOutOfRangeException("index");
    CheckNewItem(layer);
    InsertItem(index == -1 || index > Count() ? Count() : index, std::move(layer));
}

bool LayersObservableCollection::Remove(const Layer& layer) {
    int index = IndexOf(layer);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

void LayersObservableCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
    std::shared_ptr<Layer> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    Forget(*item);
    Renumber(static_cast<std::size_t>(index));
    RaiseProperty(CountArgs());
    RaiseProperty(ItemArgs());
    Raise(NotifyCollectionChangedEventArgs::Removed(std::move(item), index));
}

void LayersObservableCollection::Clear() { RemoveRange(m_items); }

void LayersObservableCollection::Dispose() {
    for (const auto& item : m_items) Forget(*item);
    m_items.clear();
}

void LayersObservableCollection::CopyTo(Items& array, int index) const {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    if (array.size() < static_cast<std::size_t>(index) + m_items.size())
        array.resize(static_cast<std::size_t>(index) + m_items.size());
    std::copy(m_items.begin(), m_items.end(), array.begin() + index);
}

void LayersObservableCollection::Move(int oldIndex, int newIndex) {
    if (oldIndex < 0 || oldIndex >= Count() || newIndex < 0 || newIndex >= Count())
        throw ArgumentOutOfRangeException(oldIndex < 0 || oldIndex >= Count() ? "oldIndex" : "newIndex");
    std::shared_ptr<Layer> item = std::move(m_items[static_cast<std::size_t>(oldIndex)]);
    m_items.erase(m_items.begin() + oldIndex);
    m_items.insert(m_items.begin() + newIndex, item);
    Renumber(static_cast<std::size_t>(std::min(oldIndex, newIndex)));
    RaiseProperty(ItemArgs());
    Raise(NotifyCollectionChangedEventArgs::Moved(item, newIndex, oldIndex));
}

void LayersObservableCollection::AddBatch(const Items& layers, bool silent) {
    // A sorted copy finds a layer given twice with one allocation (a document's load adds whole pages).
    std::vector<const Layer*> sorted;
    sorted.reserve(layers.size());
    for (const auto& layer : layers) {
        CheckNewItem(layer);
        sorted.push_back(layer.get());
    }
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw ArgumentException("The layer is given twice.", "collection");
    Items added;
    added.reserve(layers.size());
    const std::size_t first = m_items.size();
    for (const auto& layer : layers) {
        if (silent) layer->SetFlag(NodeFlags::AddSilently, true);
        m_items.push_back(layer);
        added.push_back(layer);
    }
    Renumber(first);
    Raise(NotifyCollectionChangedEventArgs::Added(std::vector<std::any>(added.begin(), added.end())));
}

void LayersObservableCollection::AddRange(const Items& layers) { AddBatch(layers, false); }

void LayersObservableCollection::AddRangeSilent(const Items& layers) { AddBatch(layers, true); }

void LayersObservableCollection::RemoveRange(const Items& layers) {
    Items copy = layers; // the caller may pass this list itself
    if (copy.empty()) return;
    std::unordered_set<const Layer*> seen;
    for (const auto& layer : copy) {
        if (!layer || !Contains(*layer))
            throw ArgumentException("The layer is not a member of this list.", "collection");
        if (!seen.insert(layer.get()).second) throw ArgumentException("The layer is given twice.", "collection");
    }
    std::erase_if(m_items, [&](const std::shared_ptr<Layer>& item) { return seen.contains(item.get()); });
    for (const auto& layer : copy) Forget(*layer);
    Renumber(0);
    Raise(NotifyCollectionChangedEventArgs::Removed(std::vector<std::any>(copy.begin(), copy.end())));
}

void LayersObservableCollection::AddSilent(std::shared_ptr<Layer> layer) {
    CheckNewItem(layer);
    layer->SetFlag(NodeFlags::AddSilently, true);
    InsertItem(Count(), std::move(layer));
}

void LayersObservableCollection::AddKeepTransform(std::shared_ptr<Layer> layer) {
    CheckNewItem(layer);
    layer->SetFlag(NodeFlags::KeepTransformOnAdd, true);
    InsertItem(Count(), std::move(layer));
}

void LayersObservableCollection::AddSilentKeepTransform(std::shared_ptr<Layer> layer) {
    CheckNewItem(layer);
    layer->SetFlag(NodeFlags::KeepTransformOnAdd, true);
    layer->SetFlag(NodeFlags::AddSilently, true);
    InsertItem(Count(), std::move(layer));
}

void LayersObservableCollection::InsertSilent(int index, std::shared_ptr<Layer> layer) {
    if (index < -1) throw ArgumentOutOfRangeException("index");
    CheckNewItem(layer);
    layer->SetFlag(NodeFlags::AddSilently, true);
    InsertItem(index == -1 || index > Count() ? Count() : index, std::move(layer));
}

void LayersObservableCollection::InsertKeepTransform(int index, std::shared_ptr<Layer> layer) {
    if (index < -1) throw ArgumentOutOfRangeException("index");
    CheckNewItem(layer);
    layer->SetFlag(NodeFlags::KeepTransformOnAdd, true);
    InsertItem(index == -1 || index > Count() ? Count() : index, std::move(layer));
}

void LayersObservableCollection::RaiseProperty(const PropertyChangedEventArgs& args) {
    if (m_propertyChanged.HandlerCount() > 0) m_propertyChanged.Raise(*this, args);
}

void LayersObservableCollection::Raise(const NotifyCollectionChangedEventArgs& args) {
    m_collectionChanged.Raise(*this, args);
}

// ---- Node view

std::shared_ptr<Node> LayersObservableCollection::NodeView::At(int index) const { return m_list.At(index); }

void LayersObservableCollection::NodeView::SetAt(int index, std::shared_ptr<Node> node) {
    auto layer = AsLayer(node);
    if (!layer) throw NotSupportedException("Only layers can be children of a layer.");
    m_list.SetAt(index, std::move(layer));
}

int LayersObservableCollection::NodeView::IndexOf(const Node& node) const {
    const auto* layer = dynamic_cast<const Layer*>(&node);
    return layer ? m_list.IndexOf(*layer) : -1;
}

void LayersObservableCollection::NodeView::Add(std::shared_ptr<Node> node) {
    auto layer = AsLayer(node);
    if (!layer) throw NotSupportedException("Only layers can be children of a layer.");
    m_list.Add(std::move(layer));
}

void LayersObservableCollection::NodeView::Insert(int index, std::shared_ptr<Node> node) {
    auto layer = AsLayer(node);
    if (!layer) throw NotSupportedException("Only layers can be children of a layer.");
    m_list.Insert(index, std::move(layer));
}

bool LayersObservableCollection::NodeView::Remove(const Node& node) {
    const auto* layer = dynamic_cast<const Layer*>(&node);
    return layer && m_list.Remove(*layer);
}

void LayersObservableCollection::NodeView::CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    if (array.size() < static_cast<std::size_t>(index) + m_list.m_items.size())
        array.resize(static_cast<std::size_t>(index) + m_list.m_items.size());
    std::copy(m_list.m_items.begin(), m_list.m_items.end(), array.begin() + index);
}

void LayersObservableCollection::NodeView::AddRange(const std::vector<std::shared_ptr<Node>>& nodes) {
    Items layers;
    for (const auto& node : nodes) {
        if (auto layer = AsLayer(node)) layers.push_back(std::move(layer));
    }
    m_list.AddRange(layers);
}

void LayersObservableCollection::NodeView::RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) {
    Items layers;
    for (const auto& node : nodes) {
        if (auto layer = AsLayer(node)) layers.push_back(std::move(layer));
    }
    m_list.RemoveRange(layers);
}

void LayersObservableCollection::NodeView::AddSilent(std::shared_ptr<Node> node) {
    auto layer = AsLayer(node);
    if (!layer) throw NotSupportedException("Only layers can be children of a layer.");
    m_list.AddSilent(std::move(layer));
}

} // namespace Ostrel::Vaz
