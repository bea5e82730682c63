#include "text/TextMemory.h"

#include "platform/base/Exceptions.h"

namespace Ostrel::Text {

TextMemory::TextMemory(std::shared_ptr<const std::u16string> owner, std::int32_t start, std::int32_t length)
    : m_owner(std::move(owner)), m_start(start), m_length(length) {
    const std::int64_t size = m_owner ? static_cast<std::int64_t>(m_owner->size()) : 0;
    if (start < 0 || length < 0 || start + static_cast<std::int64_t>(length) > size) {
        throw ArgumentOutOfRangeException("length");
    }
}

TextMemory::TextMemory(std::shared_ptr<const std::u16string> owner)
    : m_owner(std::move(owner)), m_length(m_owner ? static_cast<std::int32_t>(m_owner->size()) : 0) {}

TextMemory TextMemory::FromString(std::u16string text) {
    return TextMemory(std::make_shared<const std::u16string>(std::move(text)));
}

TextMemory TextMemory::Slice(std::int32_t start, std::int32_t length) const {
    if (start < 0 || length < 0 || static_cast<std::int64_t>(start) + length > m_length) {
        throw ArgumentOutOfRangeException("length");
    }
    TextMemory slice;
    slice.m_owner = m_owner;
    slice.m_start = m_start + start;
    slice.m_length = length;
    return slice;
}

bool TextMemory::TryJoinContiguous(const TextMemory& a, const TextMemory& b, TextMemory& joined) {
    if (!a.m_owner || a.m_owner != b.m_owner) return false;
    const TextMemory& first = a.m_start <= b.m_start ? a : b;
    const TextMemory& second = a.m_start <= b.m_start ? b : a;
    if (first.m_start + first.m_length != second.m_start) return false;
    joined = first.Slice(0, first.m_length);
    joined.m_length = first.m_length + second.m_length;
    return true;
}

} // namespace Ostrel::Text
