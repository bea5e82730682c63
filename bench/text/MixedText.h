// The mixed text the text benchmarks share: 100,000 UTF-16 units of Latin prose with some Hebrew words, CJK
// phrases and emoji (ZWJ sequences, flags, skin tones), a paragraph break about every 600 characters.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Text::Bench {

inline void AppendCodePoint(std::u16string& text, char32_t c) {
    if (c >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
}

inline const std::u16string& MixedText() {
    static const std::u16string text = [] {
        const std::u32string latin[] = {U"the",  U"quick",  U"brown",  U"fox",      U"jumps", U"over", U"lazy",
                                        U"dog,", U"design", U"layout", U"(frames)", U"12.5%", U"co-op"};
        const std::u32string hebrew[] = {U"\u05E9\u05DC\u05D5\u05DD", U"\u05E2\u05D5\u05DC\u05DD"};
        const std::u32string cjk[] = {U"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3002", U"\u6F22\u5B57\u3001\u4EEE\u540D"};
        const std::u32string emoji[] = {U"\U0001F469\u200D\U0001F52C", U"\U0001F1FA\U0001F1F8", U"\U0001F44D\U0001F3FD",
                                        U"\U0001F600"};
        std::mt19937 random(7);
        std::u16string out;
        std::size_t sinceBreak = 0;
        while (out.size() < 100000) {
            const unsigned pick = random() % 100;
            const std::u32string& word = pick < 80   ? latin[random() % std::size(latin)]
                                         : pick < 90 ? hebrew[random() % std::size(hebrew)]
                                         : pick < 96 ? cjk[random() % std::size(cjk)]
                                                     : emoji[random() % std::size(emoji)];
            for (char32_t c : word) AppendCodePoint(out, c);
            sinceBreak += word.size() + 1;
            if (sinceBreak > 600) {
                out += u'\n';
                sinceBreak = 0;
            } else {
                out += u' ';
            }
        }
        return out;
    }();
    return text;
}

inline std::vector<std::u16string_view> Paragraphs() {
    std::vector<std::u16string_view> paragraphs;
    const std::u16string_view text = MixedText();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        end = end == std::u16string_view::npos ? text.size() : end + 1;
        paragraphs.push_back(text.substr(start, end - start));
        start = end;
    }
    return paragraphs;
}

} // namespace Ostrel::Text::Bench
