#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "fonts/FontFace.h"
#include "gfx/SKFontMetrics.h"
#include "gfx/SKTypeface.h"

namespace Ostrel::Fonts {

class GlyphTypeface;

// The application's default font: the regular face of the embedded UI family (Inter), its glyph typeface
// and typeface, and text measuring in it at size 12. When the embedded fonts are missing, the system's
// sans-serif face stands in. Made on first use; every member is safe from any thread.
class DefaultFont {
public:
    static constexpr float Size = 12;

    // The regular face: the default face of every new text style and the importers' fallback face.
    static FontFace::Ptr Face();
    static std::shared_ptr<Fonts::GlyphTypeface> GlyphTypeface();
    static gfx::SKTypeface::Ptr Typeface();
    // The faces of the default family: weights 100 to 900, upright and italic.
    static std::vector<FontFace::Ptr> Faces();
    static std::string FamilyName();
    // The advance width of UTF-8 text in the regular face at size 12, shaped by HarfBuzz (kerning
    // applied); 0 for empty text.
    static float Measure(std::string_view utf8);
    // The face's metrics at size 12 (pixels), cap height among them.
    static const gfx::SKFontMetrics& Metrics();
    // Makes Face() the default face of new text styles (IFontFace::DefaultFace).
    static void Install();
};

} // namespace Ostrel::Fonts
