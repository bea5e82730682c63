#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "text/ArraySlice.h"

namespace Ostrel::Text {

// A growable array reused from one formatting job to the next: the capacity doubles (from 4) as elements are
// appended and is kept when the builder is cleared. Growing does not clear the new elements. Not thread-safe.
template <class T>
class ArrayBuilder {
public:
    static constexpr std::int32_t MaxCapacity = 2146435071;

    ArrayBuilder() = default;
    ArrayBuilder(ArrayBuilder&&) noexcept = default;
    ArrayBuilder& operator=(ArrayBuilder&&) noexcept = default;

    std::int32_t Length() const { return m_length; }
    std::int32_t Capacity() const { return m_capacity; }
    bool HasArray() const { return m_array != nullptr; }
    T* Data() const { return m_array.get(); }

    // A positive length first ensures the capacity; 0 or less becomes 0.
    void SetLength(std::int32_t value) {
        if (value == m_length) return;
        if (value > 0) EnsureCapacity(value);
        m_length = std::max(value, 0);
    }

    // Appends count elements (cleared to T{} when asked) and returns them.
    ArraySlice<T> Add(std::int32_t count, bool clear = true) {
        const std::int32_t start = m_length;
        EnsureCapacity(start + count);
        m_length = start + count;
        if (clear) std::fill(m_array.get() + start, m_array.get() + m_length, T{});
        return ArraySlice<T>(m_array.get(), m_capacity, start, count);
    }
    // Appends a copy of the slice's elements and returns them.
    ArraySlice<T> Add(const ArraySlice<T>& slice) {
        const auto source = slice.Span();
        const auto count = static_cast<std::int32_t>(source.size());
        const std::int32_t start = m_length;
        // The slice may view this builder's own array, which growing reallocates.
        const T* data = source.data();
        const bool own = m_array && data >= m_array.get() && data < m_array.get() + m_capacity;
        const std::ptrdiff_t ownOffset = own ? data - m_array.get() : 0;
        EnsureCapacity(start + count);
        if (own) data = m_array.get() + ownOffset;
        std::copy(data, data + count, m_array.get() + start);
        m_length = start + count;
        return ArraySlice<T>(m_array.get(), m_capacity, start, m_length - start);
    }

    // Length 0; elements that hold resources are reset so that a pooled builder keeps nothing alive.
    void Clear() {
        if constexpr (!std::is_trivially_destructible_v<T>) std::fill(m_array.get(), m_array.get() + m_length, T{});
        m_length = 0;
    }

    void EnsureCapacity(std::int32_t minimum) {
        if (m_capacity >= minimum) return;
        const std::int32_t grown =
            m_capacity == 0 ? 4 : static_cast<std::int32_t>(std::min<std::int64_t>(2LL * m_capacity, MaxCapacity));
        const std::int32_t capacity = std::max(minimum, grown);
        auto array = std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(capacity));
        if (m_array) std::move(m_array.get(), m_array.get() + m_length, array.get());
        m_array = std::move(array);
        m_capacity = capacity;
    }

    // Drops the array: no capacity, length 0.
    void Release() {
        m_array.reset();
        m_capacity = 0;
        m_length = 0;
    }

    T& operator[](std::int32_t index) { return m_array[index]; }
    const T& operator[](std::int32_t index) const { return m_array[index]; }
    // The used elements.
    ArraySlice<T> AsSlice() const { return ArraySlice<T>(m_array.get(), m_capacity, 0, m_length); }

private:
    std::unique_ptr<T[]> m_array;
    std::int32_t m_capacity = 0;
    std::int32_t m_length = 0;
};

} // namespace Ostrel::Text
