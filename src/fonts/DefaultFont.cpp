#include "fonts/DefaultFont.h"

#include <hb.h>

#include "fonts/EmbeddedUiFontsProvider.h"
#include "fonts/FontLoadException.h"
#include "fonts/GlyphTypeface.h"
#include "fonts/SystemFontFace.h"

namespace Ostrel::Fonts {

namespace {

struct DefaultFontData {
    FontFace::Ptr face;
    std::vector<FontFace::Ptr> faces;
    std::shared_ptr<GlyphTypeface> glyphs;
    gfx::SKFontMetrics metrics;
};

const DefaultFontData& LoadedDefaultFont() {
    static const DefaultFontData state = [] {
        DefaultFontData s;
        if (auto family = EmbeddedUiFontsProvider::Shared()->FindFamily(EmbeddedUiFontsProvider::FamilyName)) {
            s.faces = family->Faces();
            s.face = family->RegularFace();
        }
        if (!s.face) {
            s.face = SystemFontFace::FromTypeface(gfx::SKTypeface::Default());
            if (s.face) s.faces = {s.face};
        }
        if (!s.face) throw FontLoadException("No default font: neither the embedded UI fonts nor a system font load.");
        s.glyphs = s.face->EnsureGlyphTypeface();
        s.metrics = s.glyphs->Font().Metrics();
        return s;
    }();
    return state;
}

} // namespace

FontFace::Ptr DefaultFont::Face() { return LoadedDefaultFont().face; }
std::shared_ptr<GlyphTypeface> DefaultFont::GlyphTypeface() { return LoadedDefaultFont().glyphs; }
gfx::SKTypeface::Ptr DefaultFont::Typeface() { return LoadedDefaultFont().glyphs->Typeface(); }
std::vector<FontFace::Ptr> DefaultFont::Faces() { return LoadedDefaultFont().faces; }
std::string DefaultFont::FamilyName() { return LoadedDefaultFont().face->FamilyName(); }
const gfx::SKFontMetrics& DefaultFont::Metrics() { return LoadedDefaultFont().metrics; }

float DefaultFont::Measure(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto& glyphs = *LoadedDefaultFont().glyphs;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(glyphs.HbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    double advance = 0;
    for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance;
    hb_buffer_destroy(buffer);
    return float(advance * Size / glyphs.HorizontalScale());
}

void DefaultFont::Install() { IFontFace::SetDefaultFace(Face()); }

} // namespace Ostrel::Fonts
