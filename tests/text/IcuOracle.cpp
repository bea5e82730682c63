#include "IcuOracle.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <stdexcept>

namespace Ostrel::Text::Testing {

std::u16string Utf16(const std::u32string& codePoints) {
    std::u16string text;
    for (char32_t c : codePoints) {
        if (c >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
    }
    return text;
}

std::u16string Utf16(const std::vector<char32_t>& codePoints) {
    return Utf16(std::u32string(codePoints.begin(), codePoints.end()));
}

std::vector<IcuBreak> IcuLineBreaks(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_open(UBRK_LINE, "en", reinterpret_cast<const UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    std::vector<IcuBreak> breaks;
    for (int32_t p = ubrk_next(iterator); p != UBRK_DONE; p = ubrk_next(iterator)) {
        const int32_t status = ubrk_getRuleStatus(iterator);
        breaks.push_back({p, status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT});
    }
    ubrk_close(iterator);
    return breaks;
}

std::vector<std::int32_t> IcuGraphemeBoundaries(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "en", reinterpret_cast<const UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    std::vector<std::int32_t> boundaries;
    for (int32_t p = ubrk_next(iterator); p != UBRK_DONE; p = ubrk_next(iterator)) boundaries.push_back(p);
    ubrk_close(iterator);
    return boundaries;
}

std::vector<std::int8_t> IcuBidiLevels(const std::u16string& text, std::int8_t paragraphLevel) {
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    const UBiDiLevel level = paragraphLevel == 2 ? UBIDI_DEFAULT_LTR : static_cast<UBiDiLevel>(paragraphLevel);
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), level, nullptr,
                  &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    const UBiDiLevel* levels = ubidi_getLevels(bidi, &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    std::vector<std::int8_t> result(levels, levels + text.size());
    ubidi_close(bidi);
    return result;
}

std::string Describe(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

} // namespace Ostrel::Text::Testing
