#include "platform/ui/controls/ItemCollection.h"

#include "platform/base/Exceptions.h"

namespace Ostrel::UI {

void ItemCollection::Add(Value item) { Insert(m_items.size(), std::move(item)); }

void ItemCollection::Insert(std::size_t index, Value item) {
    if (index > m_items.size()) throw ArgumentOutOfRangeException("index");
    m_items.insert(m_items.begin() + std::ptrdiff_t(index), item);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Added(item.Any(), int(index)));
}

void ItemCollection::RemoveAt(std::size_t index) {
    if (index >= m_items.size()) throw ArgumentOutOfRangeException("index");
    Value old = std::move(m_items[index]);
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Removed(old.Any(), int(index)));
}

bool ItemCollection::Remove(const Value& item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(std::size_t(index));
    return true;
}

void ItemCollection::Clear() {
    if (m_items.empty()) return;
    m_items.clear();
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs{});
}

int ItemCollection::IndexOf(const Value& item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item) return int(i);
    }
    return -1;
}

std::any ItemCollection::ListItem(int index) const {
    if (index < 0 || std::size_t(index) >= m_items.size()) throw ArgumentOutOfRangeException("index");
    return m_items[std::size_t(index)].Any();
}

void ItemCollection::ListSetItem(int index, const std::any& value) {
    if (index < 0 || std::size_t(index) >= m_items.size()) throw ArgumentOutOfRangeException("index");
    Value old = m_items[std::size_t(index)];
    m_items[std::size_t(index)] = Value::FromAny(value);
    m_changed.Raise(*this, NotifyCollectionChangedEventArgs::Replaced(value, old.Any(), index));
}

int ItemCollection::ListAdd(const std::any& value) {
    Add(Value::FromAny(value));
    return int(m_items.size()) - 1;
}

int ItemCollection::ListIndexOf(const std::any& value) const { return IndexOf(Value::FromAny(value)); }

void ItemCollection::ListInsert(int index, const std::any& value) {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    Insert(std::size_t(index), Value::FromAny(value));
}

void ItemCollection::ListRemoveAt(int index) {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    RemoveAt(std::size_t(index));
}

void ItemCollection::ListCopyTo(std::vector<std::any>& array, int index) const {
    if (index < 0) throw ArgumentOutOfRangeException("index");
    if (array.size() < std::size_t(index) + m_items.size()) array.resize(std::size_t(index) + m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) array[std::size_t(index) + i] = m_items[i].Any();
}

} // namespace Ostrel::UI
