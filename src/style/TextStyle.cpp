#include "style/TextStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/Exceptions.h"
#include "style/StyleHash.h"

namespace Ostrel {

namespace {

bool SameOptional(const std::optional<float>& a, const std::optional<float>& b) {
    if (!a || !b) return !a && !b;
    return StyleHash::FloatSame(*a, *b);
}

std::string ShortestText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Task<float> ScaleAsync(Task<float> spacing, float fontSize) {
    float perSize = co_await spacing;
    co_return perSize* fontSize;
}

} // namespace

std::string ToString(TextStyleFlags flags) {
    static constexpr std::pair<TextStyleFlags, const char*> names[] = {
        {TextStyleFlags::Wrap, "Wrap"},
        {TextStyleFlags::RTL, "RTL"},
        {TextStyleFlags::AutoLineHeight, "AutoLineHeight"},
        {TextStyleFlags::Underline, "Underline"},
        {TextStyleFlags::Strikethrough, "Strikethrough"},
        {TextStyleFlags::Superscript, "Superscript"},
        {TextStyleFlags::Subscript, "Subscript"},
    };
    auto bits = static_cast<std::uint8_t>(flags);
    if (bits == 0) return "None";
    std::string text;
    std::uint8_t named = 0;
    for (const auto& [flag, name] : names) {
        if (HasFlag(flags, flag)) {
            if (!text.empty()) text += ", ";
            text += name;
            named |= static_cast<std::uint8_t>(flag);
        }
    }
    if (bits != named) // a bit without a name: the number, as the enumeration's text form does
        return std::to_string(bits);
    return text;
}

TextStyle::TextStyle() : m_fontFace(IFontFace::DefaultFace()) {}

const std::shared_ptr<TextStyle>& TextStyle::Default() {
    static const std::shared_ptr<TextStyle> style = std::make_shared<TextStyle>();
    return style;
}

void TextStyle::SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable) {
    if (m_isDetached) {
        if (variable == m_colorVariable) return;
        m_colorVariable = std::move(variable);
        if (m_colorVariable) m_color = m_colorVariable->Value();
        return;
    }
    Ostrel::ColorVariable::Relink(m_colorVariable, m_variableSubscription, std::move(variable), m_color,
                                  [this](Ostrel::ColorVariable& sender) { OnValueChanged(sender); });
}

void TextStyle::Detach() {
    m_isDetached = true;
    m_variableSubscription.Reset();
}

std::shared_ptr<TextStyle> TextStyle::DetachedCopy(const TextStyle& style) {
    auto copy = std::make_shared<TextStyle>();
    copy->Detach();
    copy->ApplyPropertiesFrom(style);
    return copy;
}

void TextStyle::OnValueChanged(Ostrel::ColorVariable&) {
    if (m_colorVariable) m_color = m_colorVariable->Value();
    if (m_parent) m_parent->OnImageOrVariableUpdated();
}

void TextStyle::SetLineHeight(std::optional<float> value) {
    if (IsAutoLineHeight() || (value && *value < 1))
        m_lineHeight.reset();
    else
        m_lineHeight = value;
}

void TextStyle::SetIsAutoLineHeight(bool value) {
    if (value) {
        m_flags = m_flags | TextStyleFlags::AutoLineHeight;
        m_lineHeight.reset();
    } else {
        m_flags = m_flags & ~TextStyleFlags::AutoLineHeight;
    }
}

BaselinePosition TextStyle::BaselinePosition() const {
    if (HasFlag(m_flags, TextStyleFlags::Subscript)) return BaselinePosition::Subscript;
    if (HasFlag(m_flags, TextStyleFlags::Superscript)) return BaselinePosition::Superscript;
    return BaselinePosition::Normal;
}

void TextStyle::SetBaselinePosition(Ostrel::BaselinePosition value) {
    TextStyleFlags cleared = m_flags & ~(TextStyleFlags::Subscript | TextStyleFlags::Superscript);
    if (value == BaselinePosition::Subscript)
        m_flags = cleared | TextStyleFlags::Subscript;
    else if (value == BaselinePosition::Superscript)
        m_flags = cleared | TextStyleFlags::Superscript;
    else
        m_flags = cleared;
}

float TextStyle::ResultFontSize() const {
    return BaselinePosition() != BaselinePosition::Normal ? m_fontSize * 0.6f : m_fontSize;
}

Task<float> TextStyle::GetDefaultLineHeight() const {
    if (!m_fontFace)
        return Task<float>::FromException(
            std::make_exception_ptr(InvalidOperationException("The style has no font face.")));
    if (auto perSize = m_fontFace->LineSpacingPerSize()) return Task<float>::FromResult(*perSize * m_fontSize);
    return ScaleAsync(m_fontFace->LoadLineSpacingPerSizeAsync(), m_fontSize);
}

float TextStyle::GetLineHeight() const {
    if (m_lineHeight) return *m_lineHeight;
    Task<float> task = GetDefaultLineHeight();
    if (task.IsCompleted()) return task.Get();
    return 20.0f;
}

Task<float> TextStyle::GetLineHeightAsync() const {
    if (m_lineHeight) return Task<float>::FromResult(*m_lineHeight);
    return GetDefaultLineHeight();
}

std::shared_ptr<TextStyle> TextStyle::WithTypeface(const std::shared_ptr<IFontFace>& face) {
    if (IFontFace::Same(face, m_fontFace)) {
        if (auto self = weak_from_this().lock()) return self;
    }
    auto copy = std::make_shared<TextStyle>();
    if (m_isDetached) copy->Detach();
    copy->ApplyPropertiesFrom(*this);
    copy->m_fontFace = face;
    return copy;
}

TextStyle& TextStyle::ApplyPropertiesFrom(const TextStyle& other) {
    if (this == &other) return *this;
    m_color = other.m_color;
    if (m_isDetached) {
        // The source's colour already follows its variable; reading the variable here could race with it.
        m_colorVariable = other.m_colorVariable;
    } else {
        SetColorVariable(other.m_colorVariable);
    }
    m_fontFace = other.m_fontFace;
    m_fontSize = std::isnan(other.m_fontSize) ? other.m_fontSize : std::clamp(other.m_fontSize, 1.0f, 9999.0f);
    m_paragraphSpacing = other.m_paragraphSpacing;
    m_kerning = other.m_kerning;
    m_casing = other.m_casing;
    m_horizontalAlignment = other.m_horizontalAlignment;
    m_verticalAlignment = other.m_verticalAlignment;
    m_listMarkerType = other.m_listMarkerType;
    m_variations = other.m_variations;
    m_lineHeight = other.m_lineHeight;
    m_flags = other.m_flags;
    return *this;
}

bool TextStyle::PropertiesEqual(const TextStyle& other, bool compareVariable) const {
    return StyleHash::FloatSame(m_fontSize, other.m_fontSize) && m_color == other.m_color &&
           (!compareVariable || Ostrel::ColorVariable::Same(m_colorVariable, other.m_colorVariable)) &&
           IFontFace::Same(m_fontFace, other.m_fontFace) && SameOptional(m_lineHeight, other.m_lineHeight) &&
           m_paragraphSpacing == other.m_paragraphSpacing && m_kerning == other.m_kerning &&
           m_casing == other.m_casing && m_horizontalAlignment == other.m_horizontalAlignment &&
           m_verticalAlignment == other.m_verticalAlignment && m_listMarkerType == other.m_listMarkerType &&
           m_flags == other.m_flags;
}

std::size_t TextStyle::GetHashCode() const {
    std::size_t h = m_color.value;
    StyleHash::Combine(h, m_colorVariable ? m_colorVariable->GetHashCode() : 0);
    StyleHash::Combine(h, m_fontFace ? m_fontFace->GetHashCode() : 0);
    StyleHash::Combine(h, StyleHash::Float(m_fontSize));
    StyleHash::Combine(h, m_lineHeight ? StyleHash::Float(*m_lineHeight) : 0x51);
    StyleHash::Combine(h, StyleHash::Float(m_paragraphSpacing));
    StyleHash::Combine(h, StyleHash::Float(m_kerning));
    StyleHash::Combine(h, static_cast<std::size_t>(m_casing));
    StyleHash::Combine(h, static_cast<std::size_t>(m_horizontalAlignment));
    StyleHash::Combine(h, static_cast<std::size_t>(m_verticalAlignment));
    StyleHash::Combine(h, static_cast<std::size_t>(m_listMarkerType));
    StyleHash::Combine(h, static_cast<std::size_t>(m_flags));
    return h;
}

std::string TextStyle::ToString() const {
    std::string text = m_color.ToString() + " " + (m_fontFace ? m_fontFace->FamilyName() : std::string()) + "/" +
                       ShortestText(m_fontSize);
    if (m_fontFace && m_fontFace->IsItalic()) text += " Italic";
    return text + " " + Ostrel::ToString(m_flags);
}

} // namespace Ostrel
