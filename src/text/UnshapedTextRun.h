#pragma once

#include <cstdint>
#include <memory>

#include "text/TextRun.h"

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

// Characters of one style and one bidi level whose font face covers them (or that no face covers).
class UnshapedTextRun final : public TextRun {
public:
    // typeface: the glyph typeface found for the style's face while cutting the run, when known.
    UnshapedTextRun(TextMemory text, std::shared_ptr<TextStyle> properties, std::int8_t bidiLevel,
                    std::shared_ptr<const Fonts::GlyphTypeface> typeface = nullptr)
        : TextRun(std::move(text), std::move(properties), TextRunKind::Unshaped),
          m_typeface(std::move(typeface)),
          m_bidiLevel(bidiLevel) {}

    std::int8_t BidiLevel() const { return m_bidiLevel; }
    // The glyph typeface of the style's face, when the run builder knew it; none otherwise.
    const std::shared_ptr<const Fonts::GlyphTypeface>& Typeface() const { return m_typeface; }

private:
    std::shared_ptr<const Fonts::GlyphTypeface> m_typeface;
    std::int8_t m_bidiLevel;
};

} // namespace Ostrel::Text
