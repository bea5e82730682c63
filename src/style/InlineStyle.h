#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "style/TextStyle.h"

namespace Ostrel {

// A text style over the characters Start .. Start + Length - 1 (UTF-16 indexes). Owns its style.
class InlineStyle {
public:
    explicit InlineStyle(ITextStyleParent* parent);
    InlineStyle(const InlineStyle& other, ITextStyleParent* parent);
    InlineStyle(std::int32_t start, std::int32_t length, const TextStyle& style, ITextStyleParent* parent);
    InlineStyle& operator=(const InlineStyle&) = delete;

    const std::shared_ptr<TextStyle>& Style() const { return m_style; }
    std::int32_t Start() const { return m_start; }
    void SetStart(std::int32_t value) { m_start = value; }
    std::int32_t Length() const { return m_length; }
    void SetLength(std::int32_t value) { m_length = value; }

    // Start, length and the style's properties.
    InlineStyle& ApplyPropertiesFrom(const InlineStyle& other);
    bool Equals(const InlineStyle& other) const;
    bool operator==(const InlineStyle& other) const { return Equals(other); }
    bool EqualsSkipColorVariable(const InlineStyle* other) const;
    std::size_t GetHashCode() const;
    // "[3-7] " and the style's text.
    std::string ToString() const;

private:
    std::shared_ptr<TextStyle> m_style;
    std::int32_t m_start = 0;
    std::int32_t m_length = 0;
};

} // namespace Ostrel
