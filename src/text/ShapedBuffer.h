#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "text/FontDesignMetrics.h"
#include "text/GlyphInfo.h"
#include "text/TextMemory.h"

namespace Ostrel::Fonts {
class GlyphTypeface;
}

namespace Ostrel::Text {

// The glyphs of one shaping call: the shaped characters (a window of the containing text), their glyph infos
// with clusters counted in that containing text, and the typeface (with its metrics in design units), size and
// bidi level used. Glyphs come in logical order (clusters ascending) from shaping, right-to-left text too; the
// line's reordering reverses right-to-left buffers into visual order. Buffers made by Split are windows into the
// same glyph storage. Not thread-safe.
class ShapedBuffer : public std::enable_shared_from_this<ShapedBuffer> {
public:
    struct SplitResult {
        std::shared_ptr<ShapedBuffer> First;
        std::shared_ptr<ShapedBuffer> Second; // none when nothing follows
    };

    // A buffer of glyphCount zeroed glyph infos over text.
    ShapedBuffer(TextMemory text, std::int32_t glyphCount, std::shared_ptr<const Fonts::GlyphTypeface> typeface,
                 const FontDesignMetrics& designMetrics, float fontRenderingEmSize, std::int8_t bidiLevel);
    // A window of shared glyph storage of storageSize glyphs.
    ShapedBuffer(TextMemory text, std::shared_ptr<GlyphInfo[]> glyphs, std::int32_t storageSize,
                 std::int32_t glyphStart, std::int32_t glyphCount, std::shared_ptr<const Fonts::GlyphTypeface> typeface,
                 const FontDesignMetrics& designMetrics, float fontRenderingEmSize, std::int8_t bidiLevel);

    const TextMemory& Text() const { return m_text; }
    std::span<GlyphInfo> GlyphInfos() const;
    std::int32_t GlyphCount() const { return m_glyphCount; }
    const std::shared_ptr<const Fonts::GlyphTypeface>& GlyphTypeface() const { return m_typeface; }
    const FontDesignMetrics& DesignMetrics() const { return m_designMetrics; }
    float FontRenderingEmSize() const { return m_fontRenderingEmSize; }
    // Odd: the characters run right to left.
    std::int8_t BidiLevel() const { return m_bidiLevel; }
    bool IsLeftToRight() const { return (m_bidiLevel & 1) == 0; }

    // Reverses the glyph order in place.
    void Reverse();
    // The first glyph of the cluster that holds the character (an index of the containing text); 0 below the
    // first cluster, the last glyph past the last one, -1 when nothing is found. Expects ascending clusters.
    std::int32_t FindGlyphIndex(std::int32_t characterIndex) const;
    // Splits after length characters of Text: this buffer and none when length is the whole text; throws
    // ArgumentOutOfRangeException beyond it. Both parts view this buffer's glyph storage.
    SplitResult Split(std::int32_t length);
    // Forgets the glyphs; the storage is freed with the last buffer that views it.
    void Dispose();

private:
    TextMemory m_text;
    std::shared_ptr<GlyphInfo[]> m_glyphs;
    std::int32_t m_storageSize = 0;
    std::int32_t m_glyphStart = 0;
    std::int32_t m_glyphCount = 0;
    std::shared_ptr<const Fonts::GlyphTypeface> m_typeface;
    FontDesignMetrics m_designMetrics;
    float m_fontRenderingEmSize = 0;
    std::int8_t m_bidiLevel = 0;
};

} // namespace Ostrel::Text
