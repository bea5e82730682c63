#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/ArrayBuilder.h"

namespace Ostrel::Text {

// Decides whether a used formatting buffer is kept for reuse: a buffer whose storage exceeds 1 MiB is
// released when it is cleared, so that one huge text does not pin memory in a thread's pools.
class FormattingBufferHelper {
public:
    static constexpr std::uint64_t MaxRetainedBytes = 1024 * 1024;

    template <class T>
    static bool IsBufferTooLarge(std::uint64_t capacity) {
        return capacity * sizeof(T) > MaxRetainedBytes;
    }

    template <class T>
    static void ClearThenResetIfTooLarge(ArrayBuilder<T>& builder) {
        if (IsBufferTooLarge<T>(static_cast<std::uint64_t>(builder.Capacity()))) {
            builder.Release();
        } else {
            builder.Clear();
        }
    }

    // A list.
    template <class T>
    static void ClearThenResetIfTooLarge(std::vector<T>& list) {
        list.clear();
        if (IsBufferTooLarge<T>(list.capacity())) list.shrink_to_fit();
    }

    // A dictionary: measured by its count, raised to a power of two.
    template <class K, class V, class H, class E, class A>
    static void ClearThenResetIfTooLarge(std::unordered_map<K, V, H, E, A>& map) {
        const std::uint64_t count = std::bit_ceil(static_cast<std::uint64_t>(map.size()));
        if (IsBufferTooLarge<typename std::unordered_map<K, V, H, E, A>::value_type>(count)) {
            std::unordered_map<K, V, H, E, A>().swap(map);
        } else {
            map.clear();
        }
    }

    // A stack kept in a vector: measured by its count, raised to a power of two.
    template <class T>
    static void ClearStackThenResetIfTooLarge(std::vector<T>& stack) {
        const std::uint64_t count = std::bit_ceil(static_cast<std::uint64_t>(stack.size()));
        stack.clear();
        if (IsBufferTooLarge<T>(count)) stack.shrink_to_fit();
    }
};

} // namespace Ostrel::Text
