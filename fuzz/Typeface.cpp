// Font bytes from memory: the face, its names, tables, character map, metrics and glyph outlines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/SKData.h"
#include "gfx/SKFont.h"
#include "gfx/SKTypeface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = gfx::SKData::CreateCopy(data, size);
    const int faces = gfx::SKTypeface::FaceCount(*bytes);
    std::string error;
    for (int index = 0; index < std::min(faces, 2); ++index) {
        auto typeface = gfx::SKTypeface::FromData(bytes, index, &error);
        if (!typeface) continue;
        (void)typeface->FamilyName();
        (void)typeface->StyleName();
        (void)typeface->FontStyle();
        (void)typeface->UnitsPerEm();
        for (uint32_t tag : typeface->GetTableTags()) (void)typeface->GetTableData(tag);
        gfx::SKFont font(typeface, 24);
        (void)font.Metrics();
        auto glyphs = font.GetGlyphs("Ag\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ");
        (void)font.MeasureText(glyphs);
        const int count = std::min(typeface->GlyphCount(), 16);
        for (int glyph = 0; glyph < count; ++glyph) {
            (void)font.GetGlyphPath(uint16_t(glyph));
            (void)font.GetGlyphBounds(uint16_t(glyph));
        }
    }
    return 0;
}
