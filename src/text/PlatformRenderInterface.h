#pragma once

#include <memory>

#include "gfx/SKTextBlob.h"

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

class GlyphRun;
class ShapedBuffer;
class Underline;

// The drawing library's side of glyph runs.
class PlatformRenderInterface {
public:
    // The text blob of a buffer's glyphs, positioned from the baseline origin by their advances and offsets,
    // in a font of the typeface at size with the typeface's simulations; none for a buffer without glyphs.
    // ArgumentNullException ("glyphTypeface") without a typeface.
    static gfx::SKTextBlob::Ptr CreateGlyphRun(const Fonts::GlyphTypeface* glyphTypeface, const ShapedBuffer& buffer,
                                               float size);
    // The underline of a glyph run, from its baseline origin to its width without trailing whitespace, with
    // gaps (widened by the thickness) where the blob's glyphs cross the band just below the baseline; pieces
    // shorter than size / 12 are dropped.
    static std::unique_ptr<Underline> GetUnderlineData(const Fonts::GlyphTypeface* glyphTypeface,
                                                       const gfx::SKTextBlob* textBlob, const GlyphRun& glyphRun,
                                                       float size);
};

} // namespace Ostrel::Text
