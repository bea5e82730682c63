// ItemCollection: the items an items control owns when no ItemsSource is given (items added in code: menu
// entries, tabs). A list of Values that announces every change; items travel as Value in the change records
// and through the untyped list.
#pragma once

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/core/Value.h"

#include <vector>

namespace Ostrel::UI {

class ItemCollection final : public IList, public INotifyCollectionChanged {
public:
    std::size_t Size() const { return m_items.size(); }
    const Value& operator[](std::size_t index) const { return m_items.at(index); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Add(Value item);
    // ArgumentOutOfRangeException past the end.
    void Insert(std::size_t index, Value item);
    void RemoveAt(std::size_t index);
    // False when the item is not in the list.
    bool Remove(const Value& item);
    void Clear();

    CollectionChangedEvent& CollectionChanged() override { return m_changed; }

    int Count() const override { return int(m_items.size()); }
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return this; }
    std::any ListItem(int index) const override;
    void ListSetItem(int index, const std::any& value) override;
    int ListAdd(const std::any& value) override;
    void ListClear() override { Clear(); }
    bool ListContains(const std::any& value) const override { return ListIndexOf(value) >= 0; }
    int ListIndexOf(const std::any& value) const override;
    void ListInsert(int index, const std::any& value) override;
    void ListRemove(const std::any& value) override { Remove(Value::FromAny(value)); }
    void ListRemoveAt(int index) override;
    void ListCopyTo(std::vector<std::any>& array, int index) const override;

private:
    int IndexOf(const Value& item) const;
    std::vector<Value> m_items;
    CollectionChangedEvent m_changed;
};

} // namespace Ostrel::UI
