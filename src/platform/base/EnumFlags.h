// Bit operators for flag enumerations.
#pragma once

#include <type_traits>

// Declares |, &, ^, ~ and their assignment forms for the flag enumeration E. Write it after the enum, in
// the enum's namespace, so that lookup finds the operators.
#define OSTREL_ENUM_FLAGS(E)                                                          \
    constexpr E operator|(E a, E b) {                                                 \
        using U = std::underlying_type_t<E>;                                          \
        return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b))); \
    }                                                                                 \
    constexpr E operator&(E a, E b) {                                                 \
        using U = std::underlying_type_t<E>;                                          \
        return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b))); \
    }                                                                                 \
    constexpr E operator^(E a, E b) {                                                 \
        using U = std::underlying_type_t<E>;                                          \
        return static_cast<E>(static_cast<U>(static_cast<U>(a) ^ static_cast<U>(b))); \
    }                                                                                 \
    constexpr E operator~(E a) {                                                      \
        using U = std::underlying_type_t<E>;                                          \
        return static_cast<E>(static_cast<U>(~static_cast<U>(a)));                    \
    }                                                                                 \
    constexpr E& operator|=(E& a, E b) { return a = a | b; }                          \
    constexpr E& operator&=(E& a, E b) { return a = a & b; }                          \
    constexpr E& operator^=(E& a, E b) { return a = a ^ b; }
