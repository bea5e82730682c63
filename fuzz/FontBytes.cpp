// libFuzzer target: font bytes handed to the catalogue by a document (embedded fonts, fonts extracted
// from imported files). Whatever the bytes, registering them either fails cleanly or gives a face whose
// glyph typeface answers lookups, metrics and outlines.
#include <cstddef>
#include <cstdint>

#include "fonts/DocumentFontsService.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Ostrel::Fonts;
    DocumentFontsService fonts(nullptr, nullptr, nullptr);
    if (!fonts.LoadFontDirectly("Fuzz", gfx::SKData::CreateCopy(data, size))) return 0;
    for (const auto& face : fonts.EmbeddedFonts()) {
        try {
            auto glyphs = face->EnsureGlyphTypeface();
            for (char32_t c : {U'a', U'W', U'\u05D0', U'\u4E2D', U'\U0001F600'}) {
                const auto glyph = glyphs->GetGlyph(c);
                glyphs->GetGlyphAdvance(glyph);
                glyphs->GetGlyphOutline(glyph, 24);
            }
            glyphs->VariationAxes();
            glyphs->NamedInstances();
        } catch (const FontLoadException&) {
        }
    }
    return 0;
}
