#include "text/GlyphCache.h"

#include <algorithm>
#include <vector>

#include "fonts/GlyphTypeface.h"
#include "gfx/SKFont.h"

namespace Ostrel::Text {

// The tables of one thread, found by typeface; a table whose typeface is gone is made afresh.
class GlyphCacheRegistry {
public:
    GlyphCache& For(const std::shared_ptr<const Fonts::GlyphTypeface>& typeface) {
        if (m_last && m_last->m_raw == typeface.get() && !m_last->m_typeface.expired()) return *m_last;
        for (auto& table : m_tables) {
            if (table->m_raw != typeface.get()) continue;
            if (table->m_typeface.expired()) table = std::make_unique<GlyphCache>(typeface);
            m_last = table.get();
            return *table;
        }
        std::erase_if(m_tables, [](const auto& table) { return table->m_typeface.expired(); });
        m_tables.push_back(std::make_unique<GlyphCache>(typeface));
        m_last = m_tables.back().get();
        return *m_last;
    }

private:
    std::vector<std::unique_ptr<GlyphCache>> m_tables;
    GlyphCache* m_last = nullptr;
};

GlyphCache& GlyphCache::For(const std::shared_ptr<const Fonts::GlyphTypeface>& typeface) {
    thread_local GlyphCacheRegistry registry;
    return registry.For(typeface);
}

GlyphCache::GlyphCache(const std::shared_ptr<const Fonts::GlyphTypeface>& typeface)
    : m_typeface(typeface),
      m_raw(typeface.get()),
      m_boundsPageCount((std::max(typeface->GlyphCount(), 1) + PageSize - 1) / PageSize),
      m_boundsPages(std::make_unique<std::unique_ptr<BoundsPage>[]>(static_cast<std::size_t>(m_boundsPageCount))),
      m_glyphPages(std::make_unique<std::unique_ptr<GlyphPage>[]>(CodepointPages)) {}

GlyphCache::~GlyphCache() = default;

std::uint16_t GlyphCache::LookUpGlyph(char32_t codepoint) {
    const std::uint32_t pageIndex = static_cast<std::uint32_t>(codepoint) >> PageBits;
    if (pageIndex >= CodepointPages) return 0;
    auto& page = m_glyphPages[pageIndex];
    if (!page) page = std::make_unique<GlyphPage>();
    std::uint32_t& slot = page->Glyphs[codepoint & (PageSize - 1)];
    if (slot == 0) slot = static_cast<std::uint32_t>(m_raw->GetGlyph(codepoint)) + 1;
    return static_cast<std::uint16_t>(slot - 1);
}

const gfx::SKRect& GlyphCache::LookUpBounds(std::uint16_t glyph) {
    static const gfx::SKRect none;
    const int pageIndex = glyph >> PageBits;
    if (pageIndex >= m_boundsPageCount) return none;
    auto& page = m_boundsPages[static_cast<std::size_t>(pageIndex)];
    if (!page) page = std::make_unique<BoundsPage>();
    const int slot = glyph & (PageSize - 1);
    if (!page->Known[slot]) {
        // Measured at one design unit per pixel.
        const gfx::SKFont font(m_raw->Typeface(), static_cast<float>(m_raw->Metrics().DesignEmHeight));
        page->Bounds[slot] = font.GetGlyphBounds(glyph);
        page->Known[slot] = true;
    }
    return page->Bounds[slot];
}

} // namespace Ostrel::Text
