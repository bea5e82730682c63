#pragma once

#include <cstdint>
#include <string_view>

#include "text/Codepoint.h"

namespace Ostrel::Text {

// Walks a UTF-16 text forward, one code point at a time; a lone surrogate reads as U+FFFD and advances by one
// unit. A value over the caller's text: no allocation.
class CodepointEnumerator {
public:
    explicit CodepointEnumerator(std::u16string_view text) : m_text(text) {}

    // The next code point and true; U+FFFD and false at the end.
    bool MoveNext(Codepoint& codepoint) {
        if (m_offset >= static_cast<std::int32_t>(m_text.size())) {
            codepoint = Codepoint::ReplacementCodepoint;
            return false;
        }
        std::int32_t count;
        codepoint = Codepoint::ReadAt(m_text, m_offset, count);
        m_offset += count;
        return true;
    }

    // UTF-16 index of the next code point.
    std::int32_t Offset() const { return m_offset; }

private:
    std::u16string_view m_text;
    std::int32_t m_offset = 0;
};

} // namespace Ostrel::Text
