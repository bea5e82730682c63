#include "platform/ui/media/Utf16Text.h"

#include <algorithm>
#include <vector>

namespace Ostrel::UI::Utf16Text {

namespace {

struct Char {
    char32_t codepoint;
    int index;        // UTF-16
    std::size_t byte; // UTF-8
};

// The length of the UTF-8 sequence led by c, or 1 for a stray byte (read as one replacement character).
int SequenceLength(std::string_view text, std::size_t at) {
    auto c = static_cast<unsigned char>(text[at]);
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (at + std::size_t(length) > text.size()) return 1;
    for (int k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + std::size_t(k)]) & 0xC0) != 0x80) return 1;
    return length;
}

std::vector<Char> Decode(std::string_view text) {
    std::vector<Char> out;
    out.reserve(text.size());
    int index = 0;
    for (std::size_t i = 0; i < text.size();) {
        int length = SequenceLength(text, i);
        auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = length == 1 ? (c < 0x80 ? c : 0xFFFD) : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out.push_back({cp, index, i});
        index += cp > 0xFFFF ? 2 : 1;
        i += std::size_t(length);
    }
    return out;
}

enum class Class { Blank, Word, Other };

Class ClassOf(char32_t c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0) return Class::Blank;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80)
        return Class::Word;
    return Class::Other;
}

// The position of the character that starts at or contains index (the count when beyond).
std::size_t Position(const std::vector<Char>& chars, int index) {
    auto it = std::lower_bound(chars.begin(), chars.end(), index,
                               [](const Char& c, int i) { return c.index + (c.codepoint > 0xFFFF ? 1 : 0) < i; });
    return std::size_t(it - chars.begin());
}

int IndexAt(const std::vector<Char>& chars, std::size_t position, std::string_view text) {
    return position < chars.size() ? chars[position].index : Length(text);
}

} // namespace

int Length(std::string_view text) {
    int length = 0;
    for (std::size_t i = 0; i < text.size();) {
        int n = SequenceLength(text, i);
        length += n == 4 ? 2 : 1;
        i += std::size_t(n);
    }
    return length;
}

std::size_t ByteOffset(std::string_view text, int index) {
    int at = 0;
    for (std::size_t i = 0; i < text.size();) {
        int n = SequenceLength(text, i);
        int units = n == 4 ? 2 : 1;
        if (at + units > index) return i;
        at += units;
        i += std::size_t(n);
    }
    return text.size();
}

int IndexOfByte(std::string_view text, std::size_t byteOffset) {
    return Length(text.substr(0, std::min(byteOffset, text.size())));
}

std::string Substring(std::string_view text, int start, int length) {
    std::size_t from = ByteOffset(text, start);
    std::size_t to = ByteOffset(text, start + std::max(0, length));
    return std::string(text.substr(from, to - from));
}

int PreviousCharacter(std::string_view text, int index) {
    auto chars = Decode(text);
    std::size_t p = Position(chars, index);
    if (p == 0) return 0;
    if (p < chars.size() && chars[p].index < index) return chars[p].index;
    return chars[p - 1].index;
}

int NextCharacter(std::string_view text, int index) {
    auto chars = Decode(text);
    std::size_t p = Position(chars, index);
    return IndexAt(chars, std::min(p + 1, chars.size()), text);
}

int PreviousWordStart(std::string_view text, int index) {
    auto chars = Decode(text);
    std::size_t p = std::min(Position(chars, index), chars.size());
    while (p > 0 && ClassOf(chars[p - 1].codepoint) == Class::Blank) --p;
    if (p == 0) return 0;
    Class kind = ClassOf(chars[p - 1].codepoint);
    while (p > 0 && ClassOf(chars[p - 1].codepoint) == kind) --p;
    return IndexAt(chars, p, text);
}

int NextWordStart(std::string_view text, int index) {
    auto chars = Decode(text);
    std::size_t p = Position(chars, index);
    if (p < chars.size()) {
        Class kind = ClassOf(chars[p].codepoint);
        if (kind != Class::Blank)
            while (p < chars.size() && ClassOf(chars[p].codepoint) == kind) ++p;
    }
    while (p < chars.size() && ClassOf(chars[p].codepoint) == Class::Blank) ++p;
    return IndexAt(chars, p, text);
}

void WordAt(std::string_view text, int index, int& start, int& end) {
    auto chars = Decode(text);
    std::size_t p = Position(chars, index);
    if (chars.empty()) {
        start = end = 0;
        return;
    }
    // At the very end, the word before.
    if (p >= chars.size()) p = chars.size() - 1;
    Class kind = ClassOf(chars[p].codepoint);
    std::size_t first = p, last = p + 1;
    while (first > 0 && ClassOf(chars[first - 1].codepoint) == kind) --first;
    while (last < chars.size() && ClassOf(chars[last].codepoint) == kind) ++last;
    start = chars[first].index;
    end = IndexAt(chars, last, text);
}

} // namespace Ostrel::UI::Utf16Text
