#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/FlowDirection.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ShapedTextRun;
class TextCharacters;
class TextLine;
class TextRun;

// How a line that does not fit is collapsed, made for a width: Collapse gives the runs of the collapsed line (an
// ellipsis in place of what was cut), an empty list when not even the ellipsis fits, or none to leave the line as
// it is.
class TextCollapsingProperties {
public:
    using RunList = std::vector<std::shared_ptr<TextRun>>;

    virtual ~TextCollapsingProperties() = default;
    float Width() const { return m_width; }
    // The ellipsis characters in the paragraph style.
    const std::shared_ptr<TextCharacters>& Symbol() const { return m_symbol; }
    Text::FlowDirection FlowDirection() const { return m_flowDirection; }
    virtual std::optional<RunList> Collapse(const TextLine& textLine) const = 0;

protected:
    TextCollapsingProperties(float width, std::shared_ptr<TextCharacters> symbol, Text::FlowDirection flowDirection)
        : m_width(width), m_symbol(std::move(symbol)), m_flowDirection(flowDirection) {}

private:
    float m_width;
    std::shared_ptr<TextCharacters> m_symbol;
    Text::FlowDirection m_flowDirection;
};

// Cut at a character; the ellipsis after the kept text.
class TextTrailingCharacterEllipsis final : public TextCollapsingProperties {
public:
    TextTrailingCharacterEllipsis(std::shared_ptr<TextCharacters> symbol, float width, Text::FlowDirection direction)
        : TextCollapsingProperties(width, std::move(symbol), direction) {}
    std::optional<RunList> Collapse(const TextLine& textLine) const override;
};

// Cut at the end of a word; the ellipsis after the kept text.
class TextTrailingWordEllipsis final : public TextCollapsingProperties {
public:
    TextTrailingWordEllipsis(std::shared_ptr<TextCharacters> symbol, float width, Text::FlowDirection direction)
        : TextCollapsingProperties(width, std::move(symbol), direction) {}
    std::optional<RunList> Collapse(const TextLine& textLine) const override;
};

// Up to PrefixLength characters of the start, the ellipsis, then as much of the end of the line as fits.
class TextLeadingPrefixCharacterEllipsis final : public TextCollapsingProperties {
public:
    // ArgumentOutOfRangeException ("prefixLength") for a negative prefix length.
    TextLeadingPrefixCharacterEllipsis(std::shared_ptr<TextCharacters> symbol, std::int32_t prefixLength, float width,
                                       Text::FlowDirection direction);
    std::int32_t PrefixLength() const { return m_prefixLength; }
    std::optional<RunList> Collapse(const TextLine& textLine) const override;

private:
    std::int32_t m_prefixLength;
};

// The trimming kinds: None, CharacterEllipsis, WordEllipsis, PrefixCharacterEllipsis and
// LeadingCharacterEllipsis, shared instances made once.
class TextTrimming {
public:
    // The symbol, U+2026 HORIZONTAL ELLIPSIS.
    static constexpr char16_t DefaultEllipsisChar = u'\u2026';

    virtual ~TextTrimming() = default;
    // Properties that collapse lines of the style to the width.
    virtual std::shared_ptr<TextCollapsingProperties> CreateCollapsingProperties(
        const std::shared_ptr<TextStyle>& defaultProperties, float width, Text::FlowDirection flowDirection) const = 0;
    virtual std::string ToString() const = 0;

    static const std::shared_ptr<TextTrimming>& None();
    static const std::shared_ptr<TextTrimming>& CharacterEllipsis();
    static const std::shared_ptr<TextTrimming>& WordEllipsis();
    static const std::shared_ptr<TextTrimming>& PrefixCharacterEllipsis();
    static const std::shared_ptr<TextTrimming>& LeadingCharacterEllipsis();
};

// No trimming: it makes no properties (NotSupportedException).
class TextNoneTrimming final : public TextTrimming {
public:
    std::shared_ptr<TextCollapsingProperties> CreateCollapsingProperties(const std::shared_ptr<TextStyle>&, float,
                                                                         Text::FlowDirection) const override;
    std::string ToString() const override { return "None"; }
};

// The ellipsis at the end, cutting at a character or at a word end.
class TextTrailingTrimming final : public TextTrimming {
public:
    TextTrailingTrimming(std::u16string ellipsis, bool isWordBased)
        : m_ellipsis(std::move(ellipsis)), m_isWordBased(isWordBased) {}
    bool IsWordBased() const { return m_isWordBased; }
    std::shared_ptr<TextCollapsingProperties> CreateCollapsingProperties(const std::shared_ptr<TextStyle>& style,
                                                                         float width,
                                                                         Text::FlowDirection direction) const override;
    std::string ToString() const override { return m_isWordBased ? "WordEllipsis" : "CharacterEllipsis"; }

private:
    std::u16string m_ellipsis;
    bool m_isWordBased;
};

// The ellipsis after a prefix of the line, the end of the line after it.
class TextLeadingPrefixTrimming final : public TextTrimming {
public:
    TextLeadingPrefixTrimming(std::u16string ellipsis, std::int32_t prefixLength)
        : m_ellipsis(std::move(ellipsis)), m_prefixLength(prefixLength) {}
    std::shared_ptr<TextCollapsingProperties> CreateCollapsingProperties(const std::shared_ptr<TextStyle>& style,
                                                                         float width,
                                                                         Text::FlowDirection direction) const override;
    std::string ToString() const override { return "PrefixCharacterEllipsis"; }

private:
    std::u16string m_ellipsis;
    std::int32_t m_prefixLength;
};

// The trailing ellipsis.
class TextEllipsisHelper {
public:
    using RunList = TextCollapsingProperties::RunList;

    // The runs of the line cut so that they and the ellipsis fit the properties' width; none for a line without
    // runs, an empty list when the ellipsis alone does not fit.
    static std::optional<RunList> Collapse(const TextLine& textLine, const TextCollapsingProperties& properties,
                                           bool isWordEllipsis);
    // The line's first length characters and the symbol (for right to left: the symbol and the rest after
    // Length - length characters); the symbol alone for a length below 1.
    static RunList CreateCollapsedRuns(const TextLine& textLine, std::int32_t length, FlowDirection flowDirection,
                                       const std::shared_ptr<ShapedTextRun>& shapedSymbol);
};

} // namespace Ostrel::Text
