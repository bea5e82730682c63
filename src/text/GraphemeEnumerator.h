#pragma once

#include <cstdint>
#include <string_view>

#include "text/Codepoint.h"

namespace Ostrel::Text {

// One extended grapheme cluster: its first code point (a Prepend one included) and its place in UTF-16 units
// from the start of the enumerated text.
struct Grapheme {
    Codepoint FirstCodepoint;
    std::int32_t Offset = 0;
    std::int32_t Length = 0;

    bool operator==(const Grapheme&) const = default;
};

// Splits a UTF-16 text into the extended grapheme clusters of Unicode 15.0 (rules GB3 to GB13), with one code
// point of look-ahead. A value over the caller's text: no allocation.
class GraphemeEnumerator {
public:
    explicit GraphemeEnumerator(std::u16string_view text) : m_text(text) {}

    // The next cluster and true; a zeroed grapheme and false at the end.
    bool MoveNext(Grapheme& grapheme);

    // Steps to the next code point (U+FFFD of length 1 past the end) and looks up its class.
    void ReadNextCodepoint();

private:
    bool AtEnd() const { return m_offset >= static_cast<std::int32_t>(m_text.size()); }
    void ReadWhile(GraphemeBreakClass wanted) {
        while (m_class == wanted && !AtEnd()) ReadNextCodepoint();
    }

    std::u16string_view m_text;
    Codepoint m_current = Codepoint::ReplacementCodepoint;
    GraphemeBreakClass m_class = GraphemeBreakClass::Other;
    std::int32_t m_offset = 0;
    std::int32_t m_length = 0;
};

} // namespace Ostrel::Text
