#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace Ostrel {

// Small sequence helpers.
namespace EnumerableExt {

// The position of the first item equal to `item`, or -1.
template <class Range, class T, class Equal = std::equal_to<>>
int IndexOf(const Range& range, const T& item, Equal equal = {}) {
    int index = 0;
    for (const auto& candidate : range) {
        if (equal(candidate, item)) return index;
        ++index;
    }
    return -1;
}

// The items that are not null, in order.
template <class Pointer>
std::vector<Pointer> WhereNotNull(const std::vector<Pointer>& items) {
    std::vector<Pointer> result;
    for (const auto& item : items)
        if (item) result.push_back(item);
    return result;
}

// The values of the items that have one, in order.
template <class T>
std::vector<T> WhereHasValue(const std::vector<std::optional<T>>& items) {
    std::vector<T> result;
    for (const auto& item : items)
        if (item) result.push_back(*item);
    return result;
}

// True when the predicate holds for some element; an element whose test throws is skipped. The list must
// not change during the walk: for a list that another thread changes, pass a copy taken where that list
// is owned (on its thread, or under its lock). Walking it while it changes would be a data race, which
// no check of its length or catch of an exception can make safe.
template <class List, class Predicate>
bool AnySafe(const List& list, Predicate predicate) {
    for (const auto& item : list) {
        try {
            if (predicate(item)) return true;
        } catch (const std::exception&) {
            // one element that cannot be tested does not decide the answer
        }
    }
    return false;
}

} // namespace EnumerableExt

// Orders sequences element by element, ascending; a missing sequence comes first and a sequence
// that is a prefix of another comes before it.
template <class T>
class EnumerableComparer {
public:
    static const EnumerableComparer& Instance() {
        static const EnumerableComparer instance;
        return instance;
    }

    int Compare(const std::vector<T>* a, const std::vector<T>* b) const {
        if (!a && !b) return 0;
        if (!a) return -1;
        if (!b) return 1;
        size_t i = 0;
        for (;; ++i) {
            if (i == a->size()) return i == b->size() ? 0 : -1;
            if (i == b->size()) return 1;
            if ((*a)[i] < (*b)[i]) return -1;
            if ((*b)[i] < (*a)[i]) return 1;
        }
    }
    int Compare(const std::vector<T>& a, const std::vector<T>& b) const { return Compare(&a, &b); }
};

} // namespace Ostrel
