#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "text/TextMemory.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

// A stretch of characters that shares one text style: what text sources yield and formatted lines hold.
class TextRun {
public:
    virtual ~TextRun() = default;
    TextRun(const TextRun&) = delete;
    TextRun& operator=(const TextRun&) = delete;

    const std::shared_ptr<TextStyle>& Properties() const { return m_properties; }
    const TextMemory& Text() const { return m_text; }
    // UTF-16 units.
    std::int32_t Length() const { return m_text.Length(); }
    // The characters, as UTF-8.
    virtual std::string ToString() const;

protected:
    TextRun(TextMemory text, std::shared_ptr<TextStyle> properties)
        : m_text(std::move(text)), m_properties(std::move(properties)) {}

private:
    TextMemory m_text;
    std::shared_ptr<TextStyle> m_properties;
};

// A run that has glyphs to draw.
class DrawableTextRun : public TextRun {
protected:
    using TextRun::TextRun;
};

} // namespace Ostrel::Text
