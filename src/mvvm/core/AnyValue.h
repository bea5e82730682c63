#pragma once
// Type tests over untyped values (std::any) shared by the property store, the weak actions and
// the typed commands. Object types are held as std::shared_ptr<X>; an empty pointer is "empty".

#include <any>
#include <memory>
#include <optional>
#include <type_traits>

namespace Ostrel::Detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {
    using Underlying = U;
};

// The value the argument holds when it is a non-empty value of T: exactly T, or for an optional T a
// value of its underlying type. An empty pointer or an absent optional does not count as a T.
template <class T>
std::optional<T> TryGetValue(const std::any& value) {
    if (const T* held = std::any_cast<T>(&value)) {
        if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
            if (!*held) return std::nullopt;
        }
        return *held;
    }
    if constexpr (IsOptional<T>::value) {
        if (const auto* held = std::any_cast<typename IsOptional<T>::Underlying>(&value)) return T(*held);
    }
    return std::nullopt;
}

} // namespace Ostrel::Detail
