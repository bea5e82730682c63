#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrel::Text {

// A window of UTF-16 text inside a shared string: runs point into the text of their source, or into a case-
// converted copy of it, without copying characters. Windows of one string can be joined when they adjoin.
class TextMemory {
public:
    TextMemory() = default;
    // Throws ArgumentOutOfRangeException when the window does not lie inside the string.
    TextMemory(std::shared_ptr<const std::u16string> owner, std::int32_t start, std::int32_t length);
    // The whole string.
    explicit TextMemory(std::shared_ptr<const std::u16string> owner);
    static TextMemory FromString(std::u16string text);

    const std::shared_ptr<const std::u16string>& Owner() const { return m_owner; }
    std::int32_t Start() const { return m_start; }
    std::int32_t Length() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    std::u16string_view Span() const {
        return m_owner ? std::u16string_view(*m_owner).substr(m_start, m_length) : std::u16string_view();
    }

    // A window of this window (positions relative to it); throws ArgumentOutOfRangeException outside it.
    TextMemory Slice(std::int32_t start, std::int32_t length) const;
    TextMemory Slice(std::int32_t start) const { return Slice(start, m_length - start); }

    // The window spanning both when they lie in the same string and one ends where the other starts.
    static bool TryJoinContiguous(const TextMemory& a, const TextMemory& b, TextMemory& joined);

private:
    std::shared_ptr<const std::u16string> m_owner;
    std::int32_t m_start = 0;
    std::int32_t m_length = 0;
};

} // namespace Ostrel::Text
