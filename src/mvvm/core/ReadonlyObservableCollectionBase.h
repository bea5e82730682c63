#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/contracts/IList.h"
#include "platform/ui/contracts/INotifyCollectionChanged.h"
#include "platform/ui/contracts/INotifyPropertyChanged.h"
#include "mvvm/core/ValueEquality.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Task.h"

namespace Ostrel {

// Base of the view-model lists: views read them and observe their changes, only derived classes
// change them. Notifications may go through a dispatch function (usually to the UI thread); without
// one they reach the subscribers at once on the changing thread.
//
// A queued notification calls the subscribers present when it runs, with this list as sender; it is
// dropped when the list is gone by then. Destroy the list on the thread that runs the dispatched
// actions, or after it has run them.
template <class T>
class ReadonlyObservableCollectionBase : public IList, public INotifyCollectionChanged, public INotifyPropertyChanged {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    // Runs an action, at once or later; the task tells when it has run.
    using DispatchFunction = std::function<Task<>(std::function<void()>)>;

    // Raises the busy count while it lives; Dispose (or destruction) lowers it once.
    class SimpleMonitor {
    public:
        explicit SimpleMonitor(int& busyCount) : m_busyCount(&busyCount) { ++*m_busyCount; }
        SimpleMonitor(SimpleMonitor&& other) noexcept : m_busyCount(std::exchange(other.m_busyCount, nullptr)) {}
        SimpleMonitor(const SimpleMonitor&) = delete;
        SimpleMonitor& operator=(const SimpleMonitor&) = delete;
        SimpleMonitor& operator=(SimpleMonitor&&) = delete;
        ~SimpleMonitor() { Dispose(); }
        void Dispose() {
            if (m_busyCount) --*std::exchange(m_busyCount, nullptr);
        }

    private:
        int* m_busyCount;
    };

    explicit ReadonlyObservableCollectionBase(DispatchFunction dispatch = {}) : m_dispatch(std::move(dispatch)) {}
    ReadonlyObservableCollectionBase(const ReadonlyObservableCollectionBase&) = delete;
    ReadonlyObservableCollectionBase& operator=(const ReadonlyObservableCollectionBase&) = delete;
    ~ReadonlyObservableCollectionBase() override = default;

    int Count() const override { return static_cast<int>(m_items.size()); }
    // ArgumentOutOfRangeException outside the list.
    const T& operator[](int index) const {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index");
        return m_items[static_cast<std::size_t>(index)];
    }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // First index of an item equal to item (Detail::ValueEquals), or -1.
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (Detail::ValueEquals(item, m_items[i])) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    CollectionChangedEvent& CollectionChanged() override { return m_collectionChanged; }
    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }

    // Untyped list: readable, not writable. Insert and RemoveAt go to ListInsert and ListRemoveAt,
    // which derived lists may override.
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return true; }
    bool IsSynchronized() const override { return true; }
    const void* SyncRoot() const override { return &m_syncRoot; }
    std::any ListItem(int index) const override { return std::any((*this)[index]); }
    void ListSetItem(int, const std::any&) override { throw NotSupportedException("This collection is readonly"); }
    int ListAdd(const std::any&) override { throw NotSupportedException(); }
    void ListClear() override { throw NotSupportedException(); }
    void ListRemove(const std::any&) override { throw NotSupportedException(); }
    void ListCopyTo(std::vector<std::any>&, int) const override { throw NotSupportedException(); }
    bool ListContains(const std::any& value) const override { return ListIndexOf(value) >= 0; }
    int ListIndexOf(const std::any& value) const override {
        const T* item = std::any_cast<T>(&value);
        return item ? IndexOf(*item) : -1;
    }
    void ListInsert(int, const std::any&) override { throw NotSupportedException(); }
    void ListRemoveAt(int) override { throw NotSupportedException(); }

protected:
    std::vector<T>& Items() { return m_items; }
    const std::vector<T>& Items() const { return m_items; }
    bool HasDispatch() const { return static_cast<bool>(m_dispatch); }

    // With a dispatch function the notification is always queued (subscribers may come before it runs).
    void OnPropertyChanged(const PropertyChangedEventArgs& args) {
        if (!m_dispatch) {
            m_propertyChanged.Raise(*this, args);
            return;
        }
        std::weak_ptr<const int> alive = m_alive;
        Task<> queued = m_dispatch([this, alive, args] {
            if (alive.lock()) m_propertyChanged.Raise(*this, args);
        });
    }
    void OnPropertyChanged(const char* propertyName) { OnPropertyChanged(PropertyChangedEventArgs(propertyName)); }

    // Nothing without subscribers. The busy count covers the synchronous part of the delivery only.
    void OnCollectionChanged(const NotifyCollectionChangedEventArgs& args) {
        if (m_collectionChanged.HandlerCount() == 0) return;
        SimpleMonitor busy = BlockReentrancy();
        if (!m_dispatch) {
            m_collectionChanged.Raise(*this, args);
            return;
        }
        std::weak_ptr<const int> alive = m_alive;
        Task<> queued = m_dispatch([this, alive, args] {
            if (alive.lock()) m_collectionChanged.Raise(*this, args);
        });
    }

    // A Move of one item.
    void OnCollectionChanged(NotifyCollectionChangedAction action, const T& item, int newIndex, int oldIndex) {
        NotifyCollectionChangedEventArgs args;
        args.Action = action;
        args.NewItems.emplace_back(item);
        args.OldItems.emplace_back(item);
        args.NewStartingIndex = newIndex;
        args.OldStartingIndex = oldIndex;
        OnCollectionChanged(args);
    }

    // A Replace of one item.
    void OnCollectionChanged(NotifyCollectionChangedAction action, const T& oldItem, const T& newItem, int index) {
        NotifyCollectionChangedEventArgs args;
        args.Action = action;
        args.NewItems.emplace_back(newItem);
        args.OldItems.emplace_back(oldItem);
        args.NewStartingIndex = index;
        args.OldStartingIndex = index;
        OnCollectionChanged(args);
    }

    // An Add or Remove of one item at index.
    void OnItemChanged(NotifyCollectionChangedAction action, const T& item, int index) {
        NotifyCollectionChangedEventArgs args;
        args.Action = action;
        if (action == NotifyCollectionChangedAction::Add) {
            args.NewItems.emplace_back(item);
            args.NewStartingIndex = index;
        } else {
            args.OldItems.emplace_back(item);
            args.OldStartingIndex = index;
        }
        OnCollectionChanged(args);
    }

    [[nodiscard]] SimpleMonitor BlockReentrancy() { return SimpleMonitor(m_busyCount); }

    // Fails when a change is made while a record is being delivered to more than one subscriber.
    void CheckReentrancy() const {
        if (m_busyCount > 0 && m_collectionChanged.HandlerCount() > 1)
            throw InvalidOperationException("ObservableCollectionReentrancyNotAllowed");
    }

private:
    DispatchFunction m_dispatch;
    CollectionChangedEvent m_collectionChanged;
    PropertyChangedEvent m_propertyChanged;
    std::vector<T> m_items;
    int m_busyCount = 0;
    struct SyncRootObject {
    } m_syncRoot;
    // Queued notifications hold this weakly, to skip a list that is gone.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Ostrel
