#pragma once

#include <cstdint>
#include <span>

#include "platform/base/Exceptions.h"

namespace Ostrel::Text {

// A view of Length elements from Start of an array (the storage of an ArrayBuilder, usually). It does not own
// the array: it stays valid until the array is reallocated or released.
template <class T>
class ArraySlice {
public:
    ArraySlice() = default;
    ArraySlice(T* array, std::int32_t arrayLength, std::int32_t start, std::int32_t length)
        : m_array(array), m_arrayLength(arrayLength), m_start(start), m_length(length) {}

    std::int32_t Start() const { return m_start; }
    std::int32_t Length() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }

    // The viewed elements. Throws ArgumentOutOfRangeException when the slice reaches past its array (a slice
    // without an array, start 0 and length 0 is empty).
    std::span<T> Span() const {
        if (!m_array && m_start == 0 && m_length == 0) return {};
        if (m_start < 0 || m_length < 0 || static_cast<std::int64_t>(m_start) + m_length > m_arrayLength) {
            throw ArgumentOutOfRangeException("length");
        }
        return std::span<T>(m_array + m_start, static_cast<std::size_t>(m_length));
    }
    T& operator[](std::int32_t index) const { return m_array[m_start + index]; }

    // The first n elements. An empty slice stays empty; n beyond the length throws ArgumentOutOfRangeException
    // ("length").
    ArraySlice Take(std::int32_t n) const {
        if (IsEmpty()) return *this;
        if (n < 0 || n > m_length) throw ArgumentOutOfRangeException("length");
        return ArraySlice(m_array, m_arrayLength, m_start, n);
    }
    // Without the first n elements; fails as Take does.
    ArraySlice Skip(std::int32_t n) const {
        if (IsEmpty()) return *this;
        if (n < 0 || n > m_length) throw ArgumentOutOfRangeException("length");
        return ArraySlice(m_array, m_arrayLength, m_start + n, m_length - n);
    }

private:
    T* m_array = nullptr;
    std::int32_t m_arrayLength = 0;
    std::int32_t m_start = 0;
    std::int32_t m_length = 0;
};

} // namespace Ostrel::Text
