#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Exceptions.h"
#include "mvvm/core/ReadonlyObservableCollectionBase.h"
#include "platform/base/Event.h"

namespace Ostrel {

// A read-only view of an observable list of view models, holding the same rows sorted by a comparer
// (negative, zero, positive). It follows the source's adds, removes, replaces and resets; the source's
// order (and its moves) do not matter. Notifications reach subscribers at once on the thread of the
// source's change; no "Count" or "Item[]" is raised.
//
// Every add sorts the whole view again: a row whose sort key changed moves to its new place then,
// without a notification of its own. The view does not own its rows (it never cleans them up).
// TCollection is enumerable over std::shared_ptr<TViewModel> and announces its changes with records
// holding such items (another type is an InvalidCastException to the code that changed the source).
template <class TViewModel, class TCollection = ReadonlyObservableCollectionBase<std::shared_ptr<TViewModel>>>
class SortedObservableCollection : public ReadonlyObservableCollectionBase<std::shared_ptr<TViewModel>> {
public:
    using Item = std::shared_ptr<TViewModel>;
    using Comparer = std::function<int(const Item&, const Item&)>;

    // ArgumentNullException naming "source" or "comparer" when one is missing. Announces nothing.
    SortedObservableCollection(std::shared_ptr<TCollection> source, Comparer comparer)
        : m_source(std::move(source)), m_comparer(std::move(comparer)) {
        if (!m_source) throw ArgumentNullException("source");
        if (!m_comparer) throw ArgumentNullException("comparer");
        FillItemsFromSourceCollection();
        SortItems();
        m_sourceSubscription = m_source->CollectionChanged().Subscribe(
            [this](INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& args) {
                OnSourceCollectionChanged(args);
            });
    }

    ~SortedObservableCollection() override { Dispose(); }

    // Stops following the source and empties the view without notification.
    void Dispose() {
        m_sourceSubscription.Reset();
        this->Items().clear();
    }

private:
    void FillItemsFromSourceCollection() {
        for (const auto& item : *m_source) this->Items().push_back(item);
    }

    // Rows that compare equal keep their relative order, so equal rows do not jump between sorts.
    void SortItems() {
        std::stable_sort(this->Items().begin(), this->Items().end(),
                         [this](const Item& a, const Item& b) { return m_comparer(a, b) < 0; });
    }

    static Item ToItem(const std::any& value) {
        if (const Item* item = std::any_cast<Item>(&value)) return *item;
        throw InvalidCastException();
    }

    // A row that the view holds already is not added twice; the other rows of the record still are.
    void AddItem(const Item& item) {
        if (this->Contains(item)) return;
        this->Items().push_back(item);
        SortItems();
        this->OnItemChanged(NotifyCollectionChangedAction::Add, item, this->IndexOf(item));
    }

    // A row that the view does not hold is skipped: there is nothing to announce.
    void RemoveItem(const Item& item) {
        int index = this->IndexOf(item);
        if (index < 0) return;
        this->Items().erase(this->Items().begin() + index);
        this->OnItemChanged(NotifyCollectionChangedAction::Remove, item, index);
    }

    void OnSourceCollectionChanged(const NotifyCollectionChangedEventArgs& args) {
        switch (args.Action) {
            case NotifyCollectionChangedAction::Add:
                for (const auto& value : args.NewItems) AddItem(ToItem(value));
                break;
            case NotifyCollectionChangedAction::Remove:
                for (const auto& value : args.OldItems) RemoveItem(ToItem(value));
                break;
            case NotifyCollectionChangedAction::Replace:
                if (!args.OldItems.empty()) RemoveItem(ToItem(args.OldItems.front()));
                if (!args.NewItems.empty()) AddItem(ToItem(args.NewItems.front()));
                break;
            case NotifyCollectionChangedAction::Move: break;
            case NotifyCollectionChangedAction::Reset:
                // The source changed wholesale: take its rows as they are now.
                this->Items().clear();
                FillItemsFromSourceCollection();
                SortItems();
                this->OnCollectionChanged(NotifyCollectionChangedEventArgs{});
                break;
        }
    }

    std::shared_ptr<TCollection> m_source;
    Comparer m_comparer;
    Subscription m_sourceSubscription;
};

} // namespace Ostrel
