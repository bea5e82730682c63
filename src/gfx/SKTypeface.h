#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/SKData.h"
#include "gfx/SKFontStyle.h"

namespace gfx {

namespace text {
struct TypefaceImpl;
}

// One face of a font file (TrueType, OpenType/CFF, collections, anything FreeType reads), immutable once
// made and shared freely: every call is safe from any thread. Made by the From... factories or by
// SKFontManager; failure gives null (and the reason in error, when asked).
//
// Glyph outlines and advances are read unhinted in design units and cached per typeface, so fonts of any
// size share them.
class SKTypeface {
public:
    using Ptr = std::shared_ptr<SKTypeface>;

    // The face at index of a font file. Null when the file is missing, is no font, or has no such face.
    static Ptr FromFile(const std::filesystem::path& path, int index = 0, std::string* error = nullptr);
    // The face at index of font bytes in memory (kept alive by the typeface).
    static Ptr FromData(SKData::Ptr data, int index = 0, std::string* error = nullptr);
    // The system font of the family closest to style (SKFontManager::Default); null when none has the family.
    static Ptr FromFamilyName(std::string_view familyName, SKFontStyle style = SKFontStyle::Normal());
    // The system's default sans-serif typeface; null on a system without fonts.
    static Ptr Default();
    // Number of faces in font bytes (1 for a plain font file, 0 for no font).
    static int FaceCount(const SKData& data);

    ~SKTypeface();
    SKTypeface(const SKTypeface&) = delete;
    SKTypeface& operator=(const SKTypeface&) = delete;

    // The typographic family name ("Inter" for Inter Medium).
    const std::string& FamilyName() const;
    // The style name within the family ("Medium Italic"); may be empty.
    const std::string& StyleName() const;
    const std::string& PostScriptName() const;
    SKFontStyle FontStyle() const;
    int32_t FontWeight() const { return FontStyle().weight; }
    int32_t FontWidth() const { return FontStyle().width; }
    SKFontStyleSlant FontSlant() const { return FontStyle().slant; }
    bool IsBold() const { return FontWeight() >= 600; }
    bool IsItalic() const { return FontSlant() != SKFontStyleSlant::Upright; }
    bool IsFixedPitch() const;
    int GlyphCount() const;
    int UnitsPerEm() const;
    // Index of this face within its file.
    int TtcIndex() const;
    // The file the typeface was made from; empty for one made from memory.
    const std::filesystem::path& FilePath() const;

    // The glyph of a Unicode code point through the font's Unicode character map; 0 when it has none.
    uint16_t GetGlyph(char32_t codepoint) const;
    // One glyph per code point of UTF-8 text (invalid bytes count as U+FFFD).
    std::vector<uint16_t> GetGlyphs(std::string_view utf8) const;
    std::vector<uint16_t> GetGlyphs(std::u32string_view codepoints) const;
    // Writes one glyph per code point into glyphs (as many as fit); returns the number of code points.
    int CharsToGlyphs(std::u32string_view codepoints, std::span<uint16_t> glyphs) const;
    bool ContainsGlyph(char32_t codepoint) const { return GetGlyph(codepoint) != 0; }
    // True when every code point of the text has a glyph.
    bool ContainsGlyphs(std::string_view utf8) const;

    // The tags of the font's tables (sfnt fonts; empty for others).
    std::vector<uint32_t> GetTableTags() const;
    // A copy of one table; null when the font has no such table.
    SKData::Ptr GetTableData(uint32_t tag) const;
    // The bytes of the whole font file; ttcIndex receives this face's index. Null when the file can no
    // longer be read.
    SKData::Ptr OpenStream(int* ttcIndex = nullptr) const;

    // Builds a four-letter table tag, e.g. Tag("OS/2").
    static constexpr uint32_t Tag(const char (&t)[5]) {
        return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
               uint32_t(uint8_t(t[3]));
    }

    // For the drawing library's own use (the implementation type is private to it).
    explicit SKTypeface(std::unique_ptr<text::TypefaceImpl> impl);
    text::TypefaceImpl& Impl() const { return *m_impl; }

private:
    std::unique_ptr<text::TypefaceImpl> m_impl;
};

} // namespace gfx
