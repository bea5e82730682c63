#pragma once

#include <cstdint>
#include <string_view>

namespace Ostrel::Text {

// Word and line navigation of the on-canvas text editor over UTF-16 text; positions are UTF-16 indexes.
class TextStringUtils {
public:
    // U+000D or U+000A.
    static bool IsEol(char16_t c) { return c == u'\r' || c == u'\n'; }
    // The start of the line that holds position.
    static std::int32_t LineBegin(std::u16string_view text, std::int32_t position);
    // The end of the line's content, or just past its terminator (CR LF counting as one) when asked.
    static std::int32_t LineEnd(std::u16string_view text, std::int32_t position, bool includeTerminator);
    // 1 for White_Space, 2 for letters (Lu, Ll, Lt, Lm, Lo) and decimal digits, 0 for anything else (a
    // surrogate unit included).
    static std::int32_t GetCharClass(char16_t c);
    static std::int32_t PreviousWord(std::u16string_view text, std::int32_t position);
    static std::int32_t NextWord(std::u16string_view text, std::int32_t position);
    static bool IsStartOfWord(std::u16string_view text, std::int32_t index);
    static bool IsEndOfWord(std::u16string_view text, std::int32_t index);
};

} // namespace Ostrel::Text
