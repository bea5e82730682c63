#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "gfx/SKColor.h"
#include "style/TextStyleEnums.h"

namespace Ostrel {
class ColorVariable;
class IFontFace;
class TextStyle;
} // namespace Ostrel

namespace Ostrel::Vaz::Helpers {

namespace detail {

// One text attribute and its new value. Floats compare equal also when both are NaN; the text form is
// "<Kind> { Value = <value> }".
template <class Kind, class T>
struct TextStyleValueParameter {
    T Value{};

    TextStyleValueParameter() = default;
    explicit TextStyleValueParameter(T value) : Value(std::move(value)) {}

    bool operator==(const TextStyleValueParameter& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;
};

struct FontSizeKind {
    static constexpr std::string_view Name = "TextStyleParameterFontSize";
};
struct FontFaceKind {
    static constexpr std::string_view Name = "TextStyleParameterFontFace";
};
struct CharacterCasingKind {
    static constexpr std::string_view Name = "TextStyleParameterCharacterCasing";
};
struct ListMarkerTypeKind {
    static constexpr std::string_view Name = "TextStyleParameterListMarkerType";
};
struct HorizontalAlignmentKind {
    static constexpr std::string_view Name = "TextStyleParameterHorizontalAlignment";
};
struct VerticalAlignmentKind {
    static constexpr std::string_view Name = "TextStyleParameterVerticalAlignment";
};
struct PositionRelativeBaselineKind {
    static constexpr std::string_view Name = "TextStyleParameterPositionRelativeBaseline";
};
struct LineHeightKind {
    static constexpr std::string_view Name = "TextStyleParameterLineHeight";
};
struct ParagraphSpacingKind {
    static constexpr std::string_view Name = "TextStyleParameterParagraphSpacing";
};
struct LetterSpacingKind {
    static constexpr std::string_view Name = "TextStyleParameterLetterSpacing";
};
struct UnderlineKind {
    static constexpr std::string_view Name = "TextStyleParameterUnderline";
};
struct StrikethroughKind {
    static constexpr std::string_view Name = "TextStyleParameterStrikethrough";
};

} // namespace detail

// Font size, limited to 1..9999 when applied.
using TextStyleParameterFontSize = detail::TextStyleValueParameter<detail::FontSizeKind, float>;
using TextStyleParameterFontFace = detail::TextStyleValueParameter<detail::FontFaceKind, std::shared_ptr<IFontFace>>;
using TextStyleParameterCharacterCasing = detail::TextStyleValueParameter<detail::CharacterCasingKind, CharacterCasing>;
using TextStyleParameterListMarkerType = detail::TextStyleValueParameter<detail::ListMarkerTypeKind, ListMarkerType>;
using TextStyleParameterHorizontalAlignment =
    detail::TextStyleValueParameter<detail::HorizontalAlignmentKind, TextHorizontalAlignment>;
using TextStyleParameterVerticalAlignment =
    detail::TextStyleValueParameter<detail::VerticalAlignmentKind, TextVerticalAlignment>;
using TextStyleParameterPositionRelativeBaseline =
    detail::TextStyleValueParameter<detail::PositionRelativeBaselineKind, BaselinePosition>;
// 0 or less: automatic line height.
using TextStyleParameterLineHeight = detail::TextStyleValueParameter<detail::LineHeightKind, float>;
using TextStyleParameterParagraphSpacing = detail::TextStyleValueParameter<detail::ParagraphSpacingKind, float>;
using TextStyleParameterLetterSpacing = detail::TextStyleValueParameter<detail::LetterSpacingKind, float>;
using TextStyleParameterUnderline = detail::TextStyleValueParameter<detail::UnderlineKind, bool>;
using TextStyleParameterStrikethrough = detail::TextStyleValueParameter<detail::StrikethroughKind, bool>;

// A colour, and the colour variable the style follows from now on (none unlinks).
struct TextStyleParameterColor {
    gfx::SKColor Color;
    std::shared_ptr<Ostrel::ColorVariable> Variable;

    TextStyleParameterColor() = default;
    TextStyleParameterColor(gfx::SKColor color, std::shared_ptr<Ostrel::ColorVariable> variable)
        : Color(color), Variable(std::move(variable)) {}

    bool operator==(const TextStyleParameterColor& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;
};

// Any one of the thirteen kinds, or none (std::monostate), which changes nothing.
using TextStyleParameter =
    std::variant<std::monostate, TextStyleParameterFontSize, TextStyleParameterColor, TextStyleParameterFontFace,
                 TextStyleParameterCharacterCasing, TextStyleParameterListMarkerType,
                 TextStyleParameterHorizontalAlignment, TextStyleParameterVerticalAlignment,
                 TextStyleParameterPositionRelativeBaseline, TextStyleParameterLineHeight,
                 TextStyleParameterParagraphSpacing, TextStyleParameterLetterSpacing, TextStyleParameterUnderline,
                 TextStyleParameterStrikethrough>;

// Kind and fields; none for none.
std::size_t GetHashCode(const TextStyleParameter& parameter);
// The kind's text form; "" for none.
std::string ToString(const TextStyleParameter& parameter);
// Applies the parameter's change to the style; none changes nothing.
void ApplyTo(TextStyle& style, const TextStyleParameter& parameter);

} // namespace Ostrel::Vaz::Helpers
