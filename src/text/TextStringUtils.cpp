#include "text/TextStringUtils.h"

#include <algorithm>

#include "text/Codepoint.h"

namespace Ostrel::Text {

std::int32_t TextStringUtils::LineBegin(std::u16string_view text, std::int32_t position) {
    while (position > 0 && !IsEol(text[position - 1])) --position;
    return position;
}

std::int32_t TextStringUtils::LineEnd(std::u16string_view text, std::int32_t position, bool includeTerminator) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = std::max(position, 0);
    while (i < length && !IsEol(text[i])) ++i;
    if (!includeTerminator || i >= length) return i;
    if (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n') return i + 2;
    return i + 1;
}

std::int32_t TextStringUtils::GetCharClass(char16_t c) {
    if (UnicodeData::IsWhiteSpaceProperty(c)) return 1;
    switch (Codepoint(c).GeneralCategory()) {
        case GeneralCategory::UppercaseLetter:
        case GeneralCategory::LowercaseLetter:
        case GeneralCategory::TitlecaseLetter:
        case GeneralCategory::ModifierLetter:
        case GeneralCategory::OtherLetter:
        case GeneralCategory::DecimalNumber: return 2;
        default: return 0;
    }
}

std::int32_t TextStringUtils::PreviousWord(std::u16string_view text, std::int32_t position) {
    if (text.empty()) return 0;
    std::int32_t p = std::clamp(position, 0, static_cast<std::int32_t>(text.size()));
    const std::int32_t begin = LineBegin(text, p);
    if (p == begin) {
        // The end of the previous line's content.
        const std::int32_t end =
            begin >= 2 && text[begin - 2] == u'\r' && text[begin - 1] == u'\n' ? begin - 2 : begin - 1;
        return end < 1 ? 0 : end;
    }
    auto stepBackOver = [&](std::int32_t charClass) {
        while (p > begin && GetCharClass(text[p - 1]) == charClass) --p;
    };
    const std::int32_t charClass = GetCharClass(text[p - 1]);
    stepBackOver(charClass);
    if (charClass == 1 && p > begin) stepBackOver(GetCharClass(text[p - 1]));
    return p;
}

std::int32_t TextStringUtils::NextWord(std::u16string_view text, std::int32_t position) {
    const auto length = static_cast<std::int32_t>(text.size());
    const std::int32_t end = LineEnd(text, position, false);
    if (position >= length) return position;
    // The last unit of the line terminator.
    const std::int32_t terminator = end + 1 < length && text[end] == u'\r' && text[end + 1] == u'\n' ? end + 1 : end;
    if (position == end || position == terminator) return terminator < length ? terminator + 1 : position;
    std::int32_t i = std::max(position, 0);
    while (i < end && GetCharClass(text[i]) == 1) ++i;
    if (i >= end) return end;
    const std::int32_t charClass = GetCharClass(text[i]);
    while (i < end && GetCharClass(text[i]) == charClass) ++i;
    return i;
}

bool TextStringUtils::IsStartOfWord(std::u16string_view text, std::int32_t index) {
    if (index >= static_cast<std::int32_t>(text.size()) || index < 0) return false;
    if (index > 0) {
        // A surrogate unit stands for itself here.
        const Codepoint before(text[index - 1]);
        if (!before.IsWhiteSpace()) return false;
        if (before.IsBreakChar()) return true;
    }
    switch (Codepoint(text[index]).GeneralCategory()) {
        case GeneralCategory::LowercaseLetter:
        case GeneralCategory::TitlecaseLetter:
        case GeneralCategory::UppercaseLetter:
        case GeneralCategory::DecimalNumber:
        case GeneralCategory::LetterNumber:
        case GeneralCategory::OtherNumber:
        case GeneralCategory::DashPunctuation:
        case GeneralCategory::InitialPunctuation:
        case GeneralCategory::OpenPunctuation:
        case GeneralCategory::CurrencySymbol:
        case GeneralCategory::MathSymbol: return true;
        default: return false;
    }
}

bool TextStringUtils::IsEndOfWord(std::u16string_view text, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(text.size())) return true;
    return Codepoint(text[index]).IsWhiteSpace();
}

} // namespace Ostrel::Text
