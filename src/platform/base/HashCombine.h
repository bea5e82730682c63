#pragma once

#include <cstddef>
#include <functional>

namespace Ostrel {

// Mixes a value's hash into a running seed (the usual golden-ratio combine).
inline void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

// The std::hash of each value, combined in order from a seed of 0.
template <class... T>
std::size_t HashOf(const T&... values) {
    std::size_t seed = 0;
    (HashCombine(seed, std::hash<T>{}(values)), ...);
    return seed;
}

} // namespace Ostrel
