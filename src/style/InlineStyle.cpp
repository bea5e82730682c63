#include "style/InlineStyle.h"

#include "style/StyleHash.h"

namespace Ostrel {

InlineStyle::InlineStyle(ITextStyleParent* parent) : m_style(std::make_shared<TextStyle>()) {
    m_style->SetParent(parent);
}

InlineStyle::InlineStyle(const InlineStyle& other, ITextStyleParent* parent) : InlineStyle(parent) {
    ApplyPropertiesFrom(other);
}

InlineStyle::InlineStyle(std::int32_t start, std::int32_t length, const TextStyle& style, ITextStyleParent* parent)
    : InlineStyle(parent) {
    m_start = start;
    m_length = length;
    m_style->ApplyPropertiesFrom(style);
}

InlineStyle& InlineStyle::ApplyPropertiesFrom(const InlineStyle& other) {
    m_start = other.m_start;
    m_length = other.m_length;
    m_style->ApplyPropertiesFrom(*other.m_style);
    return *this;
}

bool InlineStyle::Equals(const InlineStyle& other) const {
    return m_start == other.m_start && m_style->EqualsByProperties(other.m_style.get()) && m_length == other.m_length;
}

bool InlineStyle::EqualsSkipColorVariable(const InlineStyle* other) const {
    return other && m_start == other->m_start && m_style->EqualsSkipColorVariable(other->m_style.get()) &&
           m_length == other->m_length;
}

std::size_t InlineStyle::GetHashCode() const {
    std::size_t h = static_cast<std::size_t>(static_cast<std::uint32_t>(m_start));
    StyleHash::Combine(h, static_cast<std::size_t>(static_cast<std::uint32_t>(m_length)));
    StyleHash::Combine(h, m_style->GetHashCode());
    return h;
}

std::string InlineStyle::ToString() const {
    return "[" + std::to_string(m_start) + "-" + std::to_string(m_start + m_length - 1) + "] " + m_style->ToString();
}

} // namespace Ostrel
