// Small helpers over ICU, the reference the text tests compare the engine's Unicode data, line breaks and bidi
// levels with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/LineBreak.h"

namespace Ostrel::Text::Testing {

// UTF-16 text from code points.
std::u16string Utf16(const std::vector<char32_t>& codePoints);
std::u16string Utf16(const std::u32string& codePoints);

// The UTF-16 positions after which ICU's line iterator allows or requires a break (the end of the text
// included), with whether each is a hard break.
struct IcuBreak {
    std::int32_t Position;
    bool IsRequired;
    bool operator==(const IcuBreak&) const = default;
};
std::vector<IcuBreak> IcuLineBreaks(const std::u16string& text);

// The UTF-16 positions at which ICU's character iterator starts a new grapheme cluster, and the end.
std::vector<std::int32_t> IcuGraphemeBoundaries(const std::u16string& text);

// ICU's embedding level of every UTF-16 unit with the paragraph level 0, 1 or 2 (from the text).
std::vector<std::int8_t> IcuBidiLevels(const std::u16string& text, std::int8_t paragraphLevel);

// Code points as "U+0041 U+05D0" for failure messages.
std::string Describe(const std::u16string& text);

} // namespace Ostrel::Text::Testing
