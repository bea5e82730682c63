#include "model/TextStyleParameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <type_traits>

#include "fonts/FontFace.h"
#include "platform/base/HashCombine.h"
#include "style/ColorVariable.h"
#include "style/IFontFace.h"
#include "style/TextStyle.h"

namespace Ostrel::Vaz::Helpers {

namespace {

std::string TspFormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TspFormatColor(gfx::SKColor color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", color.Alpha(), color.Red(), color.Green(), color.Blue());
    return buffer;
}

const char* TspName(CharacterCasing value) {
    switch (value) {
        case CharacterCasing::Normal: return "Normal";
        case CharacterCasing::UpperCase: return "UpperCase";
        case CharacterCasing::LowerCase: return "LowerCase";
        case CharacterCasing::TitleCase: return "TitleCase";
    }
    return nullptr;
}

const char* TspName(ListMarkerType value) {
    switch (value) {
        case ListMarkerType::None: return "None";
        case ListMarkerType::Bullet: return "Bullet";
        case ListMarkerType::Numbered: return "Numbered";
    }
    return nullptr;
}

const char* TspName(TextHorizontalAlignment value) {
    switch (value) {
        case TextHorizontalAlignment::Left: return "Left";
        case TextHorizontalAlignment::Right: return "Right";
        case TextHorizontalAlignment::Center: return "Center";
        case TextHorizontalAlignment::Justify: return "Justify";
        case TextHorizontalAlignment::None: return "None";
        case TextHorizontalAlignment::Start: return "Start";
        case TextHorizontalAlignment::End: return "End";
        case TextHorizontalAlignment::DetectFromContent: return "DetectFromContent";
    }
    return nullptr;
}

const char* TspName(TextVerticalAlignment value) {
    switch (value) {
        case TextVerticalAlignment::Top: return "Top";
        case TextVerticalAlignment::Middle: return "Middle";
        case TextVerticalAlignment::Bottom: return "Bottom";
        case TextVerticalAlignment::None: return "None";
    }
    return nullptr;
}

const char* TspName(BaselinePosition value) {
    switch (value) {
        case BaselinePosition::Normal: return "Normal";
        case BaselinePosition::Superscript: return "Superscript";
        case BaselinePosition::Subscript: return "Subscript";
    }
    return nullptr;
}

// An enumeration value by its member name, an unnamed one by its number.
template <class E>
std::string TspFormatEnum(E value) {
    if (const char* name = TspName(value)) return name;
    return std::to_string(static_cast<long long>(value));
}

template <class T>
std::string TspFormatValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return TspFormatFloat(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::shared_ptr<IFontFace>>) {
        if (!value) return "";
        if (const auto* face = dynamic_cast<const Fonts::FontFace*>(value.get())) return face->ToString();
        return value->FamilyName();
    } else {
        return TspFormatEnum(value);
    }
}

template <class T>
bool TspValueEquals(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_same_v<T, std::shared_ptr<IFontFace>>) {
        return IFontFace::Same(a, b);
    } else {
        return a == b;
    }
}

template <class T>
std::size_t TspValueHash(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        if (std::isnan(value)) return 0x7fc00000u; // every NaN alike, as they compare equal
        return std::hash<float>{}(value);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<IFontFace>>) {
        return value ? value->GetHashCode() : 0;
    } else {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    }
}

template <>
std::size_t TspValueHash<bool>(const bool& value) {
    return value ? 1 : 0;
}

} // namespace

namespace detail {

template <class Kind, class T>
bool TextStyleValueParameter<Kind, T>::operator==(const TextStyleValueParameter& other) const {
    return TspValueEquals(Value, other.Value);
}

template <class Kind, class T>
std::size_t TextStyleValueParameter<Kind, T>::GetHashCode() const {
    return HashOf(std::hash<std::string_view>{}(Kind::Name), TspValueHash(Value));
}

template <class Kind, class T>
std::string TextStyleValueParameter<Kind, T>::ToString() const {
    return std::string(Kind::Name) + " { Value = " + TspFormatValue(Value) + " }";
}

template struct TextStyleValueParameter<FontSizeKind, float>;
template struct TextStyleValueParameter<FontFaceKind, std::shared_ptr<IFontFace>>;
template struct TextStyleValueParameter<CharacterCasingKind, CharacterCasing>;
template struct TextStyleValueParameter<ListMarkerTypeKind, ListMarkerType>;
template struct TextStyleValueParameter<HorizontalAlignmentKind, TextHorizontalAlignment>;
template struct TextStyleValueParameter<VerticalAlignmentKind, TextVerticalAlignment>;
template struct TextStyleValueParameter<PositionRelativeBaselineKind, BaselinePosition>;
template struct TextStyleValueParameter<LineHeightKind, float>;
template struct TextStyleValueParameter<ParagraphSpacingKind, float>;
template struct TextStyleValueParameter<LetterSpacingKind, float>;
template struct TextStyleValueParameter<UnderlineKind, bool>;
template struct TextStyleValueParameter<StrikethroughKind, bool>;

} // namespace detail

bool TextStyleParameterColor::operator==(const TextStyleParameterColor& other) const {
    if (Color != other.Color) return false;
    if (!Variable || !other.Variable) return !Variable && !other.Variable;
    return Variable == other.Variable || Variable->Equals(*other.Variable);
}

std::size_t TextStyleParameterColor::GetHashCode() const {
    return HashOf(std::hash<std::string_view>{}("TextStyleParameterColor"), std::size_t(Color.value),
                  Variable ? Variable->GetHashCode() : std::size_t(0));
}

std::string TextStyleParameterColor::ToString() const {
    return "TextStyleParameterColor { Color = " + TspFormatColor(Color) +
           ", Variable = " + (Variable ? Variable->ToString() : std::string()) + " }";
}

std::size_t GetHashCode(const TextStyleParameter& parameter) {
    return std::visit(
        [](const auto& p) -> std::size_t {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
                return 0;
            } else {
                return p.GetHashCode();
            }
        },
        parameter);
}

std::string ToString(const TextStyleParameter& parameter) {
    return std::visit(
        [](const auto& p) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
                return {};
            } else {
                return p.ToString();
            }
        },
        parameter);
}

namespace {

void TspSetFlag(TextStyle& style, TextStyleFlags flag, bool value) {
    style.SetFlags(value ? (style.Flags() | flag) : (style.Flags() & ~flag));
}

} // namespace

void ApplyTo(TextStyle& style, const TextStyleParameter& parameter) {
    if (const auto* p = std::get_if<TextStyleParameterFontSize>(&parameter)) {
        float size = p->Value;
        if (std::isnan(size)) return; // neither limit reaches a NaN: keep the size
        style.SetFontSize(std::clamp(size, 1.0f, 9999.0f));
    } else if (const auto* p = std::get_if<TextStyleParameterColor>(&parameter)) {
        style.SetColor(p->Color);
        style.SetColorVariable(p->Variable);
    } else if (const auto* p = std::get_if<TextStyleParameterFontFace>(&parameter)) {
        style.SetFontFace(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterCharacterCasing>(&parameter)) {
        style.SetCasing(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterListMarkerType>(&parameter)) {
        style.SetListMarkerType(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterHorizontalAlignment>(&parameter)) {
        style.SetHorizontalAlignment(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterVerticalAlignment>(&parameter)) {
        style.SetVerticalAlignment(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterPositionRelativeBaseline>(&parameter)) {
        style.SetBaselinePosition(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterLineHeight>(&parameter)) {
        if (!(p->Value > 0)) {
            style.SetIsAutoLineHeight(true);
            style.SetLineHeight(std::nullopt);
        } else {
            style.SetIsAutoLineHeight(false);
            style.SetLineHeight(p->Value);
        }
    } else if (const auto* p = std::get_if<TextStyleParameterParagraphSpacing>(&parameter)) {
        style.SetParagraphSpacing(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterLetterSpacing>(&parameter)) {
        style.SetKerning(p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterUnderline>(&parameter)) {
        TspSetFlag(style, TextStyleFlags::Underline, p->Value);
    } else if (const auto* p = std::get_if<TextStyleParameterStrikethrough>(&parameter)) {
        TspSetFlag(style, TextStyleFlags::Strikethrough, p->Value);
    }
}

} // namespace Ostrel::Vaz::Helpers
