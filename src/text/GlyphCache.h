#pragma once

#include <cstdint>
#include <memory>

#include "gfx/SKRect.h"

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

// What the engine asks of a typeface glyph by glyph, remembered per thread and typeface: the glyph of a code point
// (the font's character map) and a glyph's outline bounds in design units (y down). Font fallback and the ink of
// every run then cost a table lookup instead of a call into the font libraries. A typeface's tables go when the
// typeface does. Use from the thread that asked for it.
class GlyphCache {
public:
    // The tables of the calling thread for the typeface.
    static GlyphCache& For(const std::shared_ptr<const Fonts::GlyphTypeface>& typeface);

    // The glyph the typeface maps the code point to; 0 when it has none.
    std::uint16_t Glyph(char32_t codepoint) {
        const std::uint32_t pageIndex = static_cast<std::uint32_t>(codepoint) >> PageBits;
        if (pageIndex < CodepointPages && m_glyphPages[pageIndex]) {
            const std::uint32_t known = m_glyphPages[pageIndex]->Glyphs[codepoint & (PageSize - 1)];
            if (known != 0) return static_cast<std::uint16_t>(known - 1);
        }
        return LookUpGlyph(codepoint);
    }
    // The glyph's outline bounds in design units; all zero for a glyph without outline.
    const gfx::SKRect& Bounds(std::uint16_t glyph) {
        const int pageIndex = glyph >> PageBits;
        if (pageIndex < m_boundsPageCount && m_boundsPages[pageIndex]) {
            const BoundsPage& page = *m_boundsPages[pageIndex];
            if (page.Known[glyph & (PageSize - 1)]) return page.Bounds[glyph & (PageSize - 1)];
        }
        return LookUpBounds(glyph);
    }

    explicit GlyphCache(const std::shared_ptr<const Fonts::GlyphTypeface>& typeface);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

private:
    static constexpr int PageBits = 8;
    static constexpr int PageSize = 1 << PageBits;
    static constexpr std::uint32_t CodepointPages = 0x110000 >> PageBits;
    struct BoundsPage {
        gfx::SKRect Bounds[PageSize];
        bool Known[PageSize] = {};
    };
    struct GlyphPage {
        // The glyph plus one; 0 while not looked up.
        std::uint32_t Glyphs[PageSize] = {};
    };
    std::uint16_t LookUpGlyph(char32_t codepoint);
    const gfx::SKRect& LookUpBounds(std::uint16_t glyph);

    std::weak_ptr<const Fonts::GlyphTypeface> m_typeface;
    const Fonts::GlyphTypeface* m_raw;
    int m_boundsPageCount;
    std::unique_ptr<std::unique_ptr<BoundsPage>[]> m_boundsPages;
    std::unique_ptr<std::unique_ptr<GlyphPage>[]> m_glyphPages;

    friend class GlyphCacheRegistry;
};

} // namespace Ostrel::Text
