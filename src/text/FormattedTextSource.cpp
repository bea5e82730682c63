#include "text/FormattedTextSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "style/InlineStyle.h"
#include "style/TextStyle.h"
#include "text/Codepoint.h"
#include "text/TextCharacters.h"
#include "text/UnicodeData.h"

namespace Ostrel::Text {

namespace {

// Maps every code point with map, keeping surrogate pairs (the simple mappings never leave their plane).
template <class Map>
std::u16string MapCodePoints(std::u16string_view text, Map map) {
    std::u16string out(text);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(out.size());) {
        std::int32_t count;
        const Codepoint c = Codepoint::ReadAt(text, i, count);
        const bool lowOfPair = count == 2 && text[i] >= 0xDC00;
        if (count == 2 && !lowOfPair) {
            const char32_t mapped = map(i, static_cast<char32_t>(c.Value));
            out[i] = static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
            out[i + 1] = static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
            i += 2;
            continue;
        }
        // A lone surrogate stays as it is.
        if (text[i] < 0xD800 || text[i] > 0xDFFF) out[i] = static_cast<char16_t>(map(i, text[i]));
        ++i;
    }
    return out;
}

} // namespace

FormattedTextSource::FormattedTextSource(std::shared_ptr<const std::u16string> text,
                                         std::shared_ptr<TextStyle> defaultStyle,
                                         std::vector<std::shared_ptr<const InlineStyle>> inlineStyles)
    : m_text(text ? std::move(text) : std::make_shared<const std::u16string>()),
      m_defaultStyle(std::move(defaultStyle)),
      m_inlineStyles(std::move(inlineStyles)) {}

std::shared_ptr<TextRun> FormattedTextSource::GetTextRun(std::int32_t textSourceIndex) const {
    const auto length = static_cast<std::int32_t>(m_text->size());
    if (textSourceIndex < 0 || textSourceIndex >= length) return nullptr;
    StyleRun run = CreateTextStyleRun(textSourceIndex, length - textSourceIndex);
    TextMemory characters = GetText(m_text, textSourceIndex, run.Length, run.Style->Casing());
    return std::make_shared<TextCharacters>(std::move(characters), std::move(run.Style));
}

FormattedTextSource::StyleRun FormattedTextSource::CreateTextStyleRun(std::int32_t start, std::int32_t length) const {
    const TextStyle* current = m_defaultStyle.get();
    std::int32_t runLength = length;
    if (!m_inlineStyles.empty()) {
        bool taken = false;
        bool visitedAll = true;
        runLength = 0;
        for (const auto& inlineStyle : m_inlineStyles) {
            const std::int32_t s = inlineStyle->Start();
            const std::int32_t e = s + inlineStyle->Length();
            if (e <= start) continue;
            // Characters between the taken style and this one have the base style.
            if (taken && s > start + runLength) {
                visitedAll = false;
                break;
            }
            if (start + length < s) {
                runLength = length;
                visitedAll = false;
                break;
            }
            if (s > start && !inlineStyle->Style()->Equals(*current)) {
                runLength = std::min(std::abs(s - start), length);
                visitedAll = false;
                break;
            }
            runLength = std::max(0, e - start);
            if (!taken) {
                current = inlineStyle->Style().get();
                taken = true;
            }
        }
        if (runLength < length && visitedAll) {
            if (current->Equals(*m_defaultStyle)) runLength = length;
            if (runLength == 0 && !current->Equals(*m_defaultStyle)) {
                current = m_defaultStyle.get();
                runLength = length;
            }
        }
        runLength = std::min(runLength, length);
    }
    return StyleRun{start, runLength, CopyStyle(*current)};
}

std::shared_ptr<TextStyle> FormattedTextSource::CopyStyle(const TextStyle& style) {
    auto copy = TextStyle::DetachedCopy(style); // clamps the size to 1 .. 9999
    if (std::isnan(copy->FontSize())) copy->SetFontSize(12);
    return copy;
}

TextMemory FormattedTextSource::GetText(const std::shared_ptr<const std::u16string>& text, std::int32_t start,
                                        std::int32_t length, CharacterCasing casing) {
    switch (casing) {
        case CharacterCasing::UpperCase:
            return TextMemory(std::make_shared<const std::u16string>(MapCodePoints(
                                  *text, [](std::int32_t, char32_t c) { return UnicodeData::ToUpper(c); })),
                              start, length);
        case CharacterCasing::LowerCase:
            return TextMemory(std::make_shared<const std::u16string>(MapCodePoints(
                                  *text, [](std::int32_t, char32_t c) { return UnicodeData::ToLower(c); })),
                              start, length);
        case CharacterCasing::TitleCase: {
            const std::u16string& source = *text;
            auto title = [&source](std::int32_t i, char32_t c) {
                const bool startsWord = i == 0 || UnicodeData::IsWhiteSpaceProperty(source[i - 1]);
                return startsWord ? UnicodeData::ToUpper(c) : UnicodeData::ToLower(c);
            };
            return TextMemory(std::make_shared<const std::u16string>(MapCodePoints(source, title)), start, length);
        }
        default: return TextMemory(text, start, length);
    }
}

} // namespace Ostrel::Text
