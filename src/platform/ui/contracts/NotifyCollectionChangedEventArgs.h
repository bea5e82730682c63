#pragma once

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ostrel {

enum class NotifyCollectionChangedAction : std::uint8_t { Add, Remove, Replace, Move, Reset };

// The change record of an observable list: the action, the new items with the index of the first,
// and the old items with the index of the first (-1 when not given). Items are untyped.
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Reset;
    std::vector<std::any> NewItems;
    int NewStartingIndex = -1;
    std::vector<std::any> OldItems;
    int OldStartingIndex = -1;

    static NotifyCollectionChangedEventArgs Added(std::any item, int index) {
        return {NotifyCollectionChangedAction::Add, One(std::move(item)), index, {}, -1};
    }
    static NotifyCollectionChangedEventArgs Added(std::vector<std::any> items, int startIndex = -1) {
        return {NotifyCollectionChangedAction::Add, std::move(items), startIndex, {}, -1};
    }
    static NotifyCollectionChangedEventArgs Removed(std::any item, int index) {
        return {NotifyCollectionChangedAction::Remove, {}, -1, One(std::move(item)), index};
    }
    static NotifyCollectionChangedEventArgs Removed(std::vector<std::any> items, int startIndex = -1) {
        return {NotifyCollectionChangedAction::Remove, {}, -1, std::move(items), startIndex};
    }
    static NotifyCollectionChangedEventArgs Replaced(std::any newItem, std::any oldItem, int index) {
        return {NotifyCollectionChangedAction::Replace, One(std::move(newItem)), index, One(std::move(oldItem)), index};
    }
    static NotifyCollectionChangedEventArgs Moved(const std::any& item, int newIndex, int oldIndex) {
        return {NotifyCollectionChangedAction::Move, One(item), newIndex, One(item), oldIndex};
    }

private:
    static std::vector<std::any> One(std::any item) {
        std::vector<std::any> items;
        items.push_back(std::move(item));
        return items;
    }
};

} // namespace Ostrel
