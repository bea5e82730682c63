#pragma once

#include <memory>
#include <vector>

#include "mvvm/Forward.h"

namespace Ostrel::Vaz {

class Layer;
class INodesCollection;

// The children of a layer, bottom (index 0, drawn first) to top. Containers hold an observable list of
// their own; every other layer holds the one shared empty list. Render thread only.
class ILayersCollection {
public:
    using Items = std::vector<std::shared_ptr<Layer>>;

    virtual ~ILayersCollection() = default;

    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    // ArgumentOutOfRangeException outside the list.
    virtual const std::shared_ptr<Layer>& At(int index) const = 0;
    virtual void SetAt(int index, std::shared_ptr<Layer> layer) = 0;
    virtual int IndexOf(const Layer& layer) const = 0;
    virtual bool Contains(const Layer& layer) const = 0;
    virtual void Add(std::shared_ptr<Layer> layer) = 0;
    // -1 or an index beyond the end appends.
    virtual void Insert(int index, std::shared_ptr<Layer> layer) = 0;
    // False, changing nothing, when the layer is not in the list.
    virtual bool Remove(const Layer& layer) = 0;
    virtual void RemoveAt(int index) = 0;
    // Removes every item with one Remove notification.
    virtual void Clear() = 0;
    virtual void CopyTo(Items& array, int index) const = 0;
    virtual void Move(int oldIndex, int newIndex) = 0;
    virtual void AddRange(const Items& layers) = 0;
    virtual void AddRangeSilent(const Items& layers) = 0;
    virtual void AddSilent(std::shared_ptr<Layer> layer) = 0;
    virtual void AddKeepTransform(std::shared_ptr<Layer> layer) = 0;
    virtual void AddSilentKeepTransform(std::shared_ptr<Layer> layer) = 0;
    virtual void InsertSilent(int index, std::shared_ptr<Layer> layer) = 0;
    virtual void InsertKeepTransform(int index, std::shared_ptr<Layer> layer) = 0;
    // Empties the list without notifications; the items are not disposed.
    virtual void Dispose() = 0;

    // The list's change notifications, or null for a list that reports none.
    virtual INotifyCollectionChanged* Notifications() = 0;
    // The list seen as nodes.
    virtual INodesCollection& AsNodes() = 0;

    // Index-based iteration; allocates nothing. Changing the list while iterating is not allowed.
    class Iterator {
    public:
        Iterator(const ILayersCollection* list, int index) : m_list(list), m_index(index) {}
        const std::shared_ptr<Layer>& operator*() const { return m_list->At(m_index); }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const ILayersCollection* m_list;
        int m_index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }
};

} // namespace Ostrel::Vaz
