#pragma once

#include <functional>
#include <memory>

#include "mvvm/core/ObservableCollection.h"
#include "mvvm/core/ValueEquality.h"

namespace Ostrel {

class ObservableCollectionExtensions {
public:
    // Brings target into the content and order of source with as few changes as it can: a row already
    // in place stays untouched, every other row costs one Insert, one Move or one RemoveAt (each raising
    // its own record). removed, when given, gets each row just before Apply removes it. source should
    // hold each item once. Lookups are linear scans of target.
    template <class T, class Source>
    static void Apply(ObservableCollection<T>& target, const Source& source,
                      const std::function<void(const T&)>& removed = nullptr) {
        int i = 0;
        for (const auto& element : source) {
            const T& item = element;
            if (i < target.Count() && IsSame(target[i], item)) {
                ++i;
                continue;
            }
            int found = target.IndexOf(item);
            if (found < 0) {
                target.Insert(i, item);
                ++i;
            } else if (found == i) {
                ++i;
            } else if (i >= target.Count()) {
                continue; // an item that stood twice in source and is placed already
            } else {
                target.Move(found, i);
                ++i;
            }
        }
        while (target.Count() > i) {
            if (removed) removed(target[i]);
            target.RemoveAt(i);
        }
    }

private:
    // The very same object for objects held by shared_ptr; equal values otherwise.
    template <class T>
    static bool IsSame(const T& a, const T& b) {
        if constexpr (Detail::IsSharedPtr<T>::value)
            return a == b;
        else
            return Detail::ValueEquals(a, b);
    }
};

} // namespace Ostrel
