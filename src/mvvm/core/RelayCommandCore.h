#pragma once
// Helpers shared by the relay commands. Not for direct use.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "mvvm/core/AnyValue.h"
#include "platform/base/Exceptions.h"
#include "mvvm/core/WeakDelegateCore.h"

namespace Ostrel::Detail {

[[noreturn]] void ThrowMissingExecute();
[[noreturn]] void ThrowParameterCast();

// Runs `raise` on the UI thread through ObservableObject's dispatcher; `keepAlive` lives until it ran.
void DispatchRaise(std::shared_ptr<const void> keepAlive, std::function<void()> raise);

template <class F>
F CheckedExecute(F execute) {
    if (IsNullCallable(execute)) ThrowMissingExecute();
    return execute;
}

// A can-execute argument that is nullptr, a null pointer or an empty std::function means "none".
template <class F>
bool IsAbsent(const F& callable) {
    if constexpr (std::is_same_v<F, std::nullptr_t>)
        return true;
    else
        return IsNullCallable(callable);
}

// The command parameter as a T: an object (shared_ptr) or optional accepts an empty parameter as
// empty; a one-byte enumeration also accepts a 32-bit integer, of which it takes the lowest 8 bits.
// Anything else must hold exactly T; otherwise InvalidCastException.
template <class T>
T ConvertParameter(const std::any& parameter) {
    if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (!parameter.has_value()) return T();
    }
    if (const T* value = std::any_cast<T>(&parameter)) return *value;
    if constexpr (IsOptional<T>::value) {
        if (const auto* value = std::any_cast<typename IsOptional<T>::Underlying>(&parameter)) return T(*value);
    }
    if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if constexpr (sizeof(Underlying) == 1) {
            if (const auto* number = std::any_cast<std::int32_t>(&parameter))
                return static_cast<T>(static_cast<Underlying>(static_cast<std::uint8_t>(*number)));
        }
    }
    ThrowParameterCast();
}

} // namespace Ostrel::Detail
