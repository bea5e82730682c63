#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "text/TextMemory.h"

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

class ShapedBuffer;

// How to shape.
struct TextShaperOptions {
    // The glyph typeface whose HarfBuzz font shapes the text; required.
    std::shared_ptr<const Fonts::GlyphTypeface> Typeface;
    // A culture name ("he-IL"); none means the current culture (TextServices).
    std::optional<std::string> Culture;
    // Font size in layout units.
    float FontRenderingEmSize = 12;
    // Advance of a tab; 0 or less means four space advances.
    float IncrementalTabWidth = 0;
    // Added to every glyph advance but a tab's.
    float LetterSpacing = 0;
    // Odd: right to left.
    std::int8_t BidiLevel = 0;
};

// Turns characters into positioned glyphs of one typeface with HarfBuzz: standard ligatures off, kerning on, the
// characters around the window given as context. A final line break shapes to an empty glyph (U+200C), a CR LF
// pair to two of them in one cluster; a tab takes the space glyph and the tab width. Glyphs come in logical
// order, clusters ascending, also for right-to-left text. Safe from any thread.
class TextShaper {
public:
    // The shaped buffer of the window's characters; clusters are indexes into the window's whole string.
    // InvalidOperationException ("Memory not backed by string, array or manager") for a window without a
    // string; ArgumentNullException ("Typeface") without a typeface.
    static std::shared_ptr<ShapedBuffer> ShapeText(const TextMemory& text, const TextShaperOptions& options);
};

} // namespace Ostrel::Text
