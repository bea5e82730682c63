#include "text/ShapedBuffer.h"

#include <algorithm>

#include "platform/base/Exceptions.h"

namespace Ostrel::Text {

ShapedBuffer::ShapedBuffer(TextMemory text, std::int32_t glyphCount,
                           std::shared_ptr<const Fonts::GlyphTypeface> typeface, const FontDesignMetrics& designMetrics,
                           float fontRenderingEmSize, std::int8_t bidiLevel)
    : ShapedBuffer(std::move(text), std::make_shared<GlyphInfo[]>(static_cast<std::size_t>(std::max(glyphCount, 0))),
                   glyphCount, 0, glyphCount, std::move(typeface), designMetrics, fontRenderingEmSize, bidiLevel) {}

ShapedBuffer::ShapedBuffer(TextMemory text, std::shared_ptr<GlyphInfo[]> glyphs, std::int32_t storageSize,
                           std::int32_t glyphStart, std::int32_t glyphCount,
                           std::shared_ptr<const Fonts::GlyphTypeface> typeface, const FontDesignMetrics& designMetrics,
                           float fontRenderingEmSize, std::int8_t bidiLevel)
    : m_text(std::move(text)),
      m_glyphs(std::move(glyphs)),
      m_storageSize(m_glyphs ? storageSize : 0),
      m_glyphStart(glyphStart),
      m_glyphCount(glyphCount),
      m_typeface(std::move(typeface)),
      m_designMetrics(designMetrics),
      m_fontRenderingEmSize(fontRenderingEmSize),
      m_bidiLevel(bidiLevel) {
    const std::int64_t size = m_storageSize;
    if (glyphStart < 0 || glyphCount < 0 || glyphStart + static_cast<std::int64_t>(glyphCount) > size) {
        throw ArgumentOutOfRangeException("glyphCount");
    }
}

std::span<GlyphInfo> ShapedBuffer::GlyphInfos() const {
    if (!m_glyphs) return {};
    return std::span<GlyphInfo>(m_glyphs.get() + m_glyphStart, static_cast<std::size_t>(m_glyphCount));
}

void ShapedBuffer::Reverse() {
    const auto glyphs = GlyphInfos();
    std::reverse(glyphs.begin(), glyphs.end());
}

std::int32_t ShapedBuffer::FindGlyphIndex(std::int32_t characterIndex) const {
    const auto glyphs = GlyphInfos();
    if (glyphs.empty()) return 0;
    if (characterIndex < glyphs.front().GlyphCluster) return 0;
    if (glyphs.back().GlyphCluster < characterIndex) return m_glyphCount - 1;
    // The first glyph of the largest cluster at or below the character (lower_bound finds a cluster's first
    // glyph).
    auto clusterBelow = [](const GlyphInfo& glyph, std::int32_t cluster) { return glyph.GlyphCluster < cluster; };
    auto found = std::lower_bound(glyphs.begin(), glyphs.end(), characterIndex, clusterBelow);
    if (found == glyphs.end() || found->GlyphCluster != characterIndex) {
        if (found == glyphs.begin()) return -1;
        found = std::lower_bound(glyphs.begin(), glyphs.end(), std::prev(found)->GlyphCluster, clusterBelow);
    }
    return static_cast<std::int32_t>(found - glyphs.begin());
}

ShapedBuffer::SplitResult ShapedBuffer::Split(std::int32_t length) {
    if (length == m_text.Length()) return {shared_from_this(), nullptr};
    if (length < 0 || length > m_text.Length()) throw ArgumentOutOfRangeException("length");
    const auto glyphs = GlyphInfos();
    const std::int32_t start = glyphs.empty() ? 0 : std::min(glyphs.front().GlyphCluster, glyphs.back().GlyphCluster);
    const std::int32_t splitGlyph = std::max(0, FindGlyphIndex(length + start));
    SplitResult result;
    result.First =
        std::make_shared<ShapedBuffer>(m_text.Slice(0, length), m_glyphs, m_storageSize, m_glyphStart, splitGlyph,
                                       m_typeface, m_designMetrics, m_fontRenderingEmSize, m_bidiLevel);
    result.Second = std::make_shared<ShapedBuffer>(m_text.Slice(length), m_glyphs, m_storageSize,
                                                   m_glyphStart + splitGlyph, m_glyphCount - splitGlyph, m_typeface,
                                                   m_designMetrics, m_fontRenderingEmSize, m_bidiLevel);
    return result;
}

void ShapedBuffer::Dispose() {
    m_glyphs.reset();
    m_storageSize = 0;
    m_glyphStart = 0;
    m_glyphCount = 0;
}

} // namespace Ostrel::Text
