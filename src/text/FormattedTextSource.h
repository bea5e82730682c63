#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "style/TextStyleEnums.h"
#include "text/ITextSource.h"
#include "text/TextMemory.h"

namespace Ostrel {
class InlineStyle;
class TextStyle;
} // namespace Ostrel

namespace Ostrel::Text {

// The styled text of a text layer: the whole text, its base style and the inline styles over character ranges
// (ordered by start). Made for one layout; every run gets its own copy of its style (see CopyStyle).
class FormattedTextSource final : public ITextSource {
public:
    struct StyleRun {
        std::int32_t Start = 0;
        std::int32_t Length = 0;
        std::shared_ptr<TextStyle> Style; // the run's own copy (CopyStyle), without parent
    };

    FormattedTextSource(std::shared_ptr<const std::u16string> text, std::shared_ptr<TextStyle> defaultStyle,
                        std::vector<std::shared_ptr<const InlineStyle>> inlineStyles = {});

    const std::shared_ptr<const std::u16string>& Text() const { return m_text; }
    const std::shared_ptr<TextStyle>& DefaultStyle() const { return m_defaultStyle; }
    const std::vector<std::shared_ptr<const InlineStyle>>& InlineStyles() const { return m_inlineStyles; }

    // A TextCharacters run from the index to the next change of style, its characters case-transformed by the
    // style; none at or past the end of the text.
    std::shared_ptr<TextRun> GetTextRun(std::int32_t textSourceIndex) const override;

    // The style run that starts at start and covers at most length characters.
    StyleRun CreateTextStyleRun(std::int32_t start, std::int32_t length) const;

    // The copy of a style that a run (or a layout) uses: detached from the style's colour variable (it takes the
    // colour without following it, so a layout may be built on another thread and outlive nothing) and with a
    // font size in 1 .. 9999 (a size of 0 or less becomes 1; one that is not a number becomes 12).
    static std::shared_ptr<TextStyle> CopyStyle(const TextStyle& style);

    // A window of length characters at start of text, in the given casing. Upper, lower and title case convert
    // the whole text (code point by code point, with the simple case mappings, keeping every length), so
    // indexes stay those of the text; title case upper-cases the first character and every character after a
    // blank (White_Space), and lower-cases the others.
    static TextMemory GetText(const std::shared_ptr<const std::u16string>& text, std::int32_t start,
                              std::int32_t length, CharacterCasing casing);

private:
    std::shared_ptr<const std::u16string> m_text;
    std::shared_ptr<TextStyle> m_defaultStyle;
    std::vector<std::shared_ptr<const InlineStyle>> m_inlineStyles;
};

} // namespace Ostrel::Text
