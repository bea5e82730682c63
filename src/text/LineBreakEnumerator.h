#pragma once

#include <cstdint>
#include <string_view>

#include "text/Codepoint.h"
#include "text/LineBreak.h"
#include "text/UnicodeEnums.h"

namespace Ostrel::Text {

// Yields every position of a UTF-16 text at which a line may or must be broken (the Unicode line breaking
// algorithm as a pair table plus a few rules kept in flags), in increasing order; the last opportunity is
// always at the end of the text. One walk with one code point of look-ahead and one of look-back; no
// allocation. A value over the caller's text, walked once.
class LineBreakEnumerator {
public:
    explicit LineBreakEnumerator(std::u16string_view text) : m_text(text) {}

    // The next opportunity and true; a zeroed break and false when none is left.
    bool MoveNext(LineBreak& lineBreak);

    // Reads the code point at the position, advances past it, updates the flags and returns its class.
    LineBreakClass NextCharClass();
    // The class of the code point at the position, without reading it.
    LineBreakClass PeekNextCharClass() const;
    // The measure position of a break at position: one final BK, CR or LF and the spaces before it left out.
    std::int32_t FindPriorNonWhitespace(std::int32_t position) const;

private:
    LineBreakClass ReadClassAt(std::int32_t position, Codepoint& codepoint, std::int32_t& count) const;
    std::int32_t Length() const { return static_cast<std::int32_t>(m_text.size()); }

    std::u16string_view m_text;
    std::int32_t m_position = 0;
    std::int32_t m_lastPosition = 0;
    LineBreakClass m_currentClass = LineBreakClass::XX;
    LineBreakClass m_nextClass = LineBreakClass::XX;
    bool m_isFirst = true;
    bool m_afterZwj = false;
    bool m_afterHebrewLetter = false;
    bool m_markAfterBreakable = false;
    bool m_breakBeforePrefixOrPostfix = false;
    bool m_breakBeforePrefixOrNumber = false;
    bool m_openAfterAlphanumeric = false;
    bool m_breakBeforeOpen = false;
    std::int32_t m_alphanumericCount = 0;
    std::int32_t m_regionalIndicatorCount = 0;
    // The last code point read or looked ahead at, and its resolved class.
    mutable std::int32_t m_peekPosition = -1;
    mutable Codepoint m_peekCodepoint;
    mutable std::int32_t m_peekCount = 1;
    mutable LineBreakClass m_peekClass = LineBreakClass::XX;
};

} // namespace Ostrel::Text
