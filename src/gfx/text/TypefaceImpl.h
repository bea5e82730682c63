// The FreeType side of a typeface. Private to gfx.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/SKData.h"
#include "gfx/SKFontStyle.h"
#include "gfx/SKPath.h"
#include "gfx/SKRect.h"
#include "gfx/text/FreeTypeLibrary.h"

namespace gfx::text {

// Font-wide metrics in design units, y pointing up as in the font.
struct DesignMetrics {
    float ascender = 0;  // above the baseline, positive
    float descender = 0; // below the baseline, negative
    float lineGap = 0;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float averageWidth = 0;
    float maxAdvance = 0;
    float xHeight = 0;
    float capHeight = 0;
    bool hasUnderline = false;
    float underlineTop = 0; // top of the underline bar, y up (negative below the baseline)
    float underlineThickness = 0;
    bool hasStrikeout = false;
    float strikeoutTop = 0; // top of the strikeout bar, y up
    float strikeoutThickness = 0;
};

struct TypefaceImpl {
    SKData::Ptr data; // the bytes a memory face reads from; outlives the face
    FacePtr face;
    std::filesystem::path path;
    int index = 0;
    std::string family;
    std::string style;
    std::string postScriptName;
    SKFontStyle fontStyle;
    bool fixedPitch = false;
    bool symbolCharmap = false;
    int unitsPerEm = 1000;
    int glyphCount = 0;
    DesignMetrics metrics;

    ~TypefaceImpl();

    // Glyph outline in design units with y pointing down (closed contours; empty for a glyph without
    // outline or an unknown id). Cached.
    SKPath Outline(uint16_t glyph, bool embolden) const;
    // Tight bounds of Outline(glyph, embolden). Cached.
    SKRect Bounds(uint16_t glyph, bool embolden) const;
    // Advance width in design units (0 for an unknown glyph). Cached.
    float Advance(uint16_t glyph) const;
    uint16_t GlyphOf(char32_t codepoint) const;

    mutable std::mutex mutex; // guards face and the caches

private:
    SKPath LoadOutline(uint16_t glyph, bool embolden) const;
    struct Glyph {
        SKPath outline;
        SKRect bounds;
    };
    const Glyph& Load(uint16_t glyph, bool embolden) const; // mutex held
    mutable std::unordered_map<uint32_t, Glyph> m_glyphs;
    mutable std::vector<float> m_advances;
};

} // namespace gfx::text
