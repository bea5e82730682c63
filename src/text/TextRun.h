#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "text/TextMemory.h"

namespace Ostrel {
class TextStyle;
}

namespace Ostrel::Text {

class ShapedTextRun;
class TextCharacters;
class UnshapedTextRun;

// What a run is, so that the engine's loops tell runs apart without a dynamic cast.
enum class TextRunKind : std::uint8_t {
    Characters = 0,
    Unshaped = 1,
    Shaped = 2,
    Other = 3,
};

// A stretch of characters that shares one text style: what text sources yield and formatted lines hold.
class TextRun {
public:
    virtual ~TextRun() = default;
    TextRun(const TextRun&) = delete;
    TextRun& operator=(const TextRun&) = delete;

    TextRunKind Kind() const { return m_kind; }
    const std::shared_ptr<TextStyle>& Properties() const { return m_properties; }
    const TextMemory& Text() const { return m_text; }
    // UTF-16 units.
    std::int32_t Length() const { return m_text.Length(); }
    // The characters, as UTF-8.
    virtual std::string ToString() const;

    // The run as a shaped run, unshaped run or characters; none when it is another kind.
    ShapedTextRun* AsShaped() { return m_kind == TextRunKind::Shaped ? ShapedCast() : nullptr; }
    const UnshapedTextRun* AsUnshaped() const { return m_kind == TextRunKind::Unshaped ? UnshapedCast() : nullptr; }
    const TextCharacters* AsCharacters() const {
        return m_kind == TextRunKind::Characters ? CharactersCast() : nullptr;
    }

protected:
    TextRun(TextMemory text, std::shared_ptr<TextStyle> properties, TextRunKind kind = TextRunKind::Other)
        : m_text(std::move(text)), m_properties(std::move(properties)), m_kind(kind) {}

private:
    ShapedTextRun* ShapedCast();
    const UnshapedTextRun* UnshapedCast() const;
    const TextCharacters* CharactersCast() const;

    TextMemory m_text;
    std::shared_ptr<TextStyle> m_properties;
    TextRunKind m_kind;
};

// A run that has glyphs to draw.
class DrawableTextRun : public TextRun {
protected:
    using TextRun::TextRun;
};

} // namespace Ostrel::Text
