#pragma once

#include <cstdint>
#include <string_view>

#include "text/UnicodeData.h"
#include "text/UnicodeEnums.h"

namespace Ostrel::Text {

// One Unicode scalar value. Its properties are looked up in the Unicode tables on every read (one trie lookup
// each, nothing cached, no allocation).
struct Codepoint {
    std::uint32_t Value = 0;

    constexpr Codepoint() = default;
    constexpr explicit Codepoint(std::uint32_t value) : Value(value) {}

    // U+FFFD, what invalid UTF-16 and reads past the end of a text give.
    static const Codepoint ReplacementCodepoint;

    Text::GeneralCategory GeneralCategory() const {
        return static_cast<Text::GeneralCategory>(UnicodeData::PropertyTrie().Get(Value) & UnicodeData::CategoryMask);
    }
    Text::Script Script() const {
        return static_cast<Text::Script>(UnicodeData::PropertyTrie().Get(Value) >> UnicodeData::ScriptShift &
                                         UnicodeData::ScriptMask);
    }
    // The class as stored; line breaking resolves AI, CJ, SA, SG and XX.
    Text::LineBreakClass LineBreakClass() const {
        return static_cast<Text::LineBreakClass>(UnicodeData::PropertyTrie().Get(Value) >> UnicodeData::LineBreakShift &
                                                 UnicodeData::LineBreakMask);
    }
    Text::BidiClass BidiClass() const {
        return static_cast<Text::BidiClass>(UnicodeData::BidiTrie().Get(Value) >> UnicodeData::BidiClassShift &
                                            UnicodeData::BidiClassMask);
    }
    BidiPairedBracketType PairedBracketType() const {
        return static_cast<BidiPairedBracketType>(UnicodeData::BidiTrie().Get(Value) >> UnicodeData::BracketTypeShift &
                                                  UnicodeData::BracketTypeMask);
    }
    // The other bracket of a pair; U+0000 for a code point that is no bracket.
    Codepoint PairedBracket() const {
        return Codepoint(UnicodeData::BidiTrie().Get(Value) & UnicodeData::PairedBracketMask);
    }
    Text::GraphemeBreakClass GraphemeBreakClass() const {
        return static_cast<Text::GraphemeBreakClass>(UnicodeData::GraphemeTrie().Get(Value));
    }
    // Control, format, marks and space separators (marks count as white space here; line and paragraph
    // separators do not).
    bool IsWhiteSpace() const {
        switch (GeneralCategory()) {
            case Text::GeneralCategory::Control:
            case Text::GeneralCategory::Format:
            case Text::GeneralCategory::SpacingMark:
            case Text::GeneralCategory::NonspacingMark:
            case Text::GeneralCategory::SpaceSeparator: return true;
            default: return false;
        }
    }
    // U+000A..U+000D, U+0085, U+2028 and U+2029.
    constexpr bool IsBreakChar() const {
        return (Value >= 0x0A && Value <= 0x0D) || Value == 0x85 || Value == 0x2028 || Value == 0x2029;
    }

    // The code point that the UTF-16 unit at index belongs to, and its number of units (1 or 2). A reader on
    // either half of a valid surrogate pair gets the pair's code point; a lone surrogate, or an index outside
    // the text, reads U+FFFD with count 1.
    static Codepoint ReadAt(std::u16string_view text, std::int32_t index, std::int32_t& count);

    constexpr bool operator==(const Codepoint&) const = default;
};

inline constexpr Codepoint Codepoint::ReplacementCodepoint{0xFFFD};

inline Codepoint Codepoint::ReadAt(std::u16string_view text, std::int32_t index, std::int32_t& count) {
    count = 1;
    const auto length = static_cast<std::int32_t>(text.size());
    if (index < 0 || index >= length) return ReplacementCodepoint;
    const char16_t unit = text[index];
    if (unit < 0xD800 || unit > 0xDFFF) return Codepoint(unit);
    if (unit <= 0xDBFF) {
        if (index + 1 < length && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
            count = 2;
            return Codepoint(0x10000 + ((unit - 0xD800u) << 10) + (text[index + 1] - 0xDC00u));
        }
        return ReplacementCodepoint;
    }
    if (index > 0 && text[index - 1] >= 0xD800 && text[index - 1] <= 0xDBFF) {
        count = 2;
        return Codepoint(0x10000 + ((text[index - 1] - 0xD800u) << 10) + (unit - 0xDC00u));
    }
    return ReplacementCodepoint;
}

} // namespace Ostrel::Text
