#pragma once
// The equality by which the property store decides that a new value changes nothing.

#include <cmath>
#include <concepts>
#include <type_traits>

#include "mvvm/core/AnyValue.h"

namespace Ostrel::Detail {

// Floating point: numerically equal (0 equals -0) or both NaN. Optional: both absent, or both present
// and equal. Object (shared_ptr): both empty, or the new one present and equal to the current one by
// the object's operator== (by identity when it has none). Others: operator==; never equal without one.
template <class T>
bool ValueEquals(const T& newValue, const T& current) {
    if constexpr (std::is_floating_point_v<T>) {
        return newValue == current || (std::isnan(newValue) && std::isnan(current));
    } else if constexpr (IsOptional<T>::value) {
        if (!newValue || !current) return !newValue && !current;
        return ValueEquals(*newValue, *current);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!newValue) return !current;
        if (!current) return false;
        if constexpr (std::equality_comparable<typename T::element_type>)
            return *newValue == *current;
        else
            return newValue == current;
    } else if constexpr (std::equality_comparable<T>) {
        return newValue == current;
    } else {
        return false;
    }
}

} // namespace Ostrel::Detail
