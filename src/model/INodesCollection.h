#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Ostrel::Vaz {

class Node;

// An ordered list of nodes, bottom (index 0, drawn first) to top. Children lists of overlay nodes, and
// the node view of a layer's children. Render thread only.
class INodesCollection {
public:
    virtual ~INodesCollection() = default;

    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    // ArgumentOutOfRangeException outside the list.
    virtual std::shared_ptr<Node> At(int index) const = 0;
    virtual void SetAt(int index, std::shared_ptr<Node> node) = 0;
    virtual int IndexOf(const Node& node) const = 0;
    virtual bool Contains(const Node& node) const = 0;
    virtual void Add(std::shared_ptr<Node> node) = 0;
    // -1 or an index beyond the end appends.
    virtual void Insert(int index, std::shared_ptr<Node> node) = 0;
    virtual bool Remove(const Node& node) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    // Copies the items in list order into array from index on (the array grows as needed).
    virtual void CopyTo(std::vector<std::shared_ptr<Node>>& array, int index) const = 0;
    virtual void AddRange(const std::vector<std::shared_ptr<Node>>& nodes) = 0;
    virtual void RemoveRange(const std::vector<std::shared_ptr<Node>>& nodes) = 0;
    virtual void AddSilent(std::shared_ptr<Node> node) = 0;
    // Empties the list without notifications; the items are not disposed.
    virtual void Dispose() = 0;

    // Index-based iteration; allocates nothing.
    class Iterator {
    public:
        Iterator(const INodesCollection* list, int index) : m_list(list), m_index(index) {}
        std::shared_ptr<Node> operator*() const { return m_list->At(m_index); }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const INodesCollection* m_list;
        int m_index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }
};

} // namespace Ostrel::Vaz
