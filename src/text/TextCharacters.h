#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "text/TextRun.h"
#include "text/UnicodeEnums.h"

namespace Ostrel {
class IFontFace;
}

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

// Unshaped characters of one style, as a text source hands them out.
class TextCharacters final : public TextRun {
public:
    // Throws ArgumentOutOfRangeException ("textRunProperties", "Invalid FontSize") for a style whose font
    // size is 0 or less.
    TextCharacters(TextMemory text, std::shared_ptr<TextStyle> properties);

    // Cuts a window of this run's characters, all of one bidi level, into unshaped runs that one face each can
    // render (font fallback) and appends them to results. previousProperties is the style chosen for the
    // piece before (none at the start of a paragraph) and becomes that of the last piece made here.
    void GetShapeableCharacters(const TextMemory& characters, std::int8_t biDiLevel,
                                std::shared_ptr<TextStyle>& previousProperties,
                                std::vector<std::shared_ptr<TextRun>>& results) const;

    // How much of text, grapheme by grapheme, the typeface can render in one script: the stretch ends at the
    // first missing glyph, at a second real script, or where the fallback typeface (when given) has the glyph
    // of a character that is not whitespace-like. True when the length is above 0.
    static bool TryGetShapeableLength(std::u16string_view text,
                                      const std::shared_ptr<const Fonts::GlyphTypeface>& typeface,
                                      const std::shared_ptr<const Fonts::GlyphTypeface>& fallback, std::int32_t& length,
                                      Script& script);

private:
    // This run's style with another face, made once per face (fallback pieces of one face share it).
    const std::shared_ptr<TextStyle>& WithFace(const std::shared_ptr<IFontFace>& face) const;
    std::shared_ptr<TextRun> CreateShapeableRun(const TextMemory& text, std::int8_t biDiLevel,
                                                const std::shared_ptr<TextStyle>& previousProperties) const;

    mutable std::vector<std::pair<std::shared_ptr<IFontFace>, std::shared_ptr<TextStyle>>> m_faceStyles;
    mutable std::shared_ptr<const Fonts::GlyphTypeface> m_typeface; // of the style's face, found once
};

} // namespace Ostrel::Text
