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
};

} // namespace Ostrel
