#pragma once

#include <any>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "mvvm/core/ValueEquality.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

// The standard observable list: every change raises "Count" and/or "Item[]" and then exactly one
// collection-change record:
//   Add      NewItems = {item}, NewStartingIndex = index
//   Remove   OldItems = {item}, OldStartingIndex = index
//   Replace  NewItems = {new}, OldItems = {old}, both indices = index ("Item[]" only)
//   Move     NewItems = OldItems = {item}, NewStartingIndex = new, OldStartingIndex = old ("Item[]" only)
//   Reset    no items, both indices -1
// Items compare by their own equality (Detail::ValueEquals: an object held by shared_ptr by its
// operator==, by identity when it has none).
//
// A change made from inside a CollectionChanged handler fails with InvalidOperationException when the
// list has more than one subscriber (the others would see a list that no longer matches the record).
// Not synchronised: one thread at a time; subscribing is safe from any thread.
template <class T>
class ObservableCollection : public IList, public INotifyCollectionChanged, public INotifyPropertyChanged {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : m_items(std::move(items)) {}
    ObservableCollection(std::initializer_list<T> items) : m_items(items) {}
    ObservableCollection(const ObservableCollection&) = delete;
    ObservableCollection& operator=(const ObservableCollection&) = delete;

    int Count() const override { return static_cast<int>(m_items.size()); }
    // ArgumentOutOfRangeException outside the list.
    const T& operator[](int index) const {
        CheckIndex(index, Count());
        return m_items[static_cast<std::size_t>(index)];
    }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    const std::vector<T>& Items() const { return m_items; }

    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (Detail::ValueEquals(item, m_items[i])) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }

    // index may be Count (append).
    void Insert(int index, T item) {
        CheckIndex(index, Count() + 1);
        CheckReentrancy();
        m_items.insert(m_items.begin() + index, item);
        RaiseProperty("Count");
        RaiseProperty("Item[]");
        RaiseCollection(NotifyCollectionChangedEventArgs::Added(std::move(item), index));
    }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        CheckIndex(index, Count());
        CheckReentrancy();
        T item = std::move(m_items[static_cast<std::size_t>(index)]);
        m_items.erase(m_items.begin() + index);
        RaiseProperty("Count");
        RaiseProperty("Item[]");
        RaiseCollection(NotifyCollectionChangedEventArgs::Removed(std::move(item), index));
    }

    // Takes the item at oldIndex out and puts it at newIndex (an index of the list without it).
    void Move(int oldIndex, int newIndex) {
        CheckIndex(oldIndex, Count());
        CheckIndex(newIndex, Count());
        CheckReentrancy();
        T item = std::move(m_items[static_cast<std::size_t>(oldIndex)]);
        m_items.erase(m_items.begin() + oldIndex);
        m_items.insert(m_items.begin() + newIndex, item);
        RaiseProperty("Item[]");
        RaiseCollection(NotifyCollectionChangedEventArgs::Moved(item, newIndex, oldIndex));
    }

    // Puts item in place of the one at index.
    void Replace(int index, T item) {
        CheckIndex(index, Count());
        CheckReentrancy();
        T old = std::exchange(m_items[static_cast<std::size_t>(index)], item);
        RaiseProperty("Item[]");
        RaiseCollection(NotifyCollectionChangedEventArgs::Replaced(std::move(item), std::move(old), index));
    }

    void Clear() {
        CheckReentrancy();
        m_items.clear();
        RaiseProperty("Count");
        RaiseProperty("Item[]");
        RaiseCollection(NotifyCollectionChangedEventArgs{});
    }

    CollectionChangedEvent& CollectionChanged() override { return m_collectionChanged; }
    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

    // Untyped list: a value of another type than T is an ArgumentException.
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }
    bool IsSynchronized() const override { return false; }
    const void* SyncRoot() const override { return this; }
    std::any ListItem(int index) const override { return std::any((*this)[index]); }
    void ListSetItem(int index, const std::any& value) override { Replace(index, FromAny(value)); }
    int ListAdd(const std::any& value) override {
        Add(FromAny(value));
        return Count() - 1;
    }
    void ListClear() override { Clear(); }
    bool ListContains(const std::any& value) const override { return ListIndexOf(value) >= 0; }
    int ListIndexOf(const std::any& value) const override {
        const T* item = std::any_cast<T>(&value);
        return item ? IndexOf(*item) : -1;
    }
    void ListInsert(int index, const std::any& value) override { Insert(index, FromAny(value)); }
    void ListRemove(const std::any& value) override {
        if (const T* item = std::any_cast<T>(&value)) Remove(*item);
    }
    void ListRemoveAt(int index) override { RemoveAt(index); }
    void ListCopyTo(std::vector<std::any>& array, int index) const override {
        if (index < 0) throw ArgumentOutOfRangeException("index");
        if (array.size() < static_cast<std::size_t>(index) + m_items.size())
            array.resize(static_cast<std::size_t>(index) + m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i) array[static_cast<std::size_t>(index) + i] = m_items[i];
    }

protected:
    // Fails when a change is made while a record is being delivered to more than one subscriber.
    void CheckReentrancy() const {
        if (m_busy > 0 && m_collectionChanged.HandlerCount() > 1)
            throw InvalidOperationException("ObservableCollectionReentrancyNotAllowed");
    }

private:
    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) throw ArgumentOutOfRangeException("index");
    }

    static T FromAny(const std::any& value) {
        if (const T* item = std::any_cast<T>(&value)) return *item;
        throw ArgumentException("The value is not of the list's item type.", "value");
    }

    void RaiseProperty(const char* name) { m_propertyChanged.Raise(*this, PropertyChangedEventArgs(name)); }

    void RaiseCollection(const NotifyCollectionChangedEventArgs& args) {
        struct Busy {
            int& count;
            explicit Busy(int& c) : count(c) { ++count; }
            ~Busy() { --count; }
        } busy(m_busy);
        m_collectionChanged.Raise(*this, args);
    }

    std::vector<T> m_items;
    CollectionChangedEvent m_collectionChanged;
    PropertyChangedEvent m_propertyChanged;
    int m_busy = 0;
};

} // namespace Ostrel
