#include "text/GlyphRun.h"

#include <algorithm>
#include <cmath>

#include "fonts/GlyphTypeface.h"
#include "text/Codepoint.h"
#include "text/GlyphCache.h"
#include "text/PlatformRenderInterface.h"
#include "text/Underline.h"

namespace Ostrel::Text {

namespace {

struct TrailingWhitespace {
    std::int32_t Length = 0;
    std::int32_t NewLineLength = 0;
    std::int32_t GlyphCount = 0;
};

// The whitespace-like characters at the logical end of a buffer, read from its text (positions relative to
// the window; a lone surrogate or a position outside it reads U+FFFD). A cluster of several glyphs counts all
// of them, so that the width without trailing whitespace leaves out every glyph of a trailing blank.
TrailingWhitespace FindTrailingWhitespace(std::u16string_view text, std::span<const GlyphInfo> glyphs, bool reversed) {
    TrailingWhitespace result;
    const auto n = static_cast<std::int32_t>(glyphs.size());
    std::int32_t index = static_cast<std::int32_t>(text.size()) - 1;
    if (text.empty()) return result;
    std::int32_t count;
    if (!reversed) {
        for (std::int32_t i = n - 1; i >= 0; --i) {
            Codepoint codepoint = Codepoint::ReadAt(text, index, count);
            if (!codepoint.IsWhiteSpace()) break;
            index -= count;
            std::int32_t clusterGlyphs = 1;
            while (i > 0 && glyphs[i - 1].GlyphCluster == glyphs[i].GlyphCluster) {
                --i;
                ++clusterGlyphs;
                if (index >= 0) {
                    codepoint = Codepoint::ReadAt(text, index, count);
                    index -= count;
                }
            }
            if (codepoint.IsBreakChar()) result.NewLineLength += clusterGlyphs;
            result.GlyphCount += clusterGlyphs;
            result.Length += clusterGlyphs;
        }
    } else {
        for (std::int32_t i = 0; i < n;) {
            const Codepoint codepoint = Codepoint::ReadAt(text, index, count);
            if (!codepoint.IsWhiteSpace()) break;
            std::int32_t clusterGlyphs = 1;
            while (i + clusterGlyphs < n && glyphs[i + clusterGlyphs].GlyphCluster == glyphs[i].GlyphCluster) {
                ++clusterGlyphs;
            }
            if (codepoint.IsBreakChar()) result.NewLineLength += clusterGlyphs;
            result.GlyphCount += clusterGlyphs;
            result.Length += clusterGlyphs;
            index -= count;
            i += clusterGlyphs;
        }
    }
    return result;
}

// Rounded to three decimals, ties to even, when that is representable.
float RoundOffset(float offset) {
    if (std::fabs(offset) >= 1e8f) return offset;
    return static_cast<float>(std::nearbyint(static_cast<double>(offset) * 1000.0) / 1000.0);
}

} // namespace

GlyphRun::GlyphRun(std::shared_ptr<ShapedBuffer> buffer) : m_buffer(std::move(buffer)) {}

GlyphRun::~GlyphRun() = default;

float GlyphRun::Scale() const {
    const std::int32_t em = m_buffer->DesignMetrics().DesignEmHeight;
    return em != 0 ? m_buffer->FontRenderingEmSize() / static_cast<float>(em) : 0.0f;
}

gfx::SKPoint GlyphRun::BaselineOrigin() const {
    if (!m_baselineOrigin)
        m_baselineOrigin = gfx::SKPoint{0, -static_cast<float>(m_buffer->DesignMetrics().Ascent) * Scale()};
    return *m_baselineOrigin;
}

const GlyphRunMetrics& GlyphRun::Metrics() const {
    if (!m_metrics) m_metrics = CreateGlyphRunMetrics();
    return *m_metrics;
}

gfx::SKSize GlyphRun::Size() const { return {Metrics().WidthIncludingTrailingWhitespace, Metrics().Height}; }

void GlyphRun::ClearCache() {
    Dispose();
    m_metrics.reset();
    m_baselineOrigin.reset();
}

void GlyphRun::Dispose() {
    m_textBlob.reset();
    if (m_underline) m_underline->Dispose();
    m_underline.reset();
}

const gfx::SKTextBlob::Ptr& GlyphRun::TextBlob() const {
    if (!m_textBlob) {
        m_textBlob = PlatformRenderInterface::CreateGlyphRun(m_buffer->GlyphTypeface().get(), *m_buffer,
                                                             m_buffer->FontRenderingEmSize());
    }
    return *m_textBlob;
}

const Underline& GlyphRun::Underline() const {
    if (!m_underline) {
        const Fonts::GlyphTypeface* typeface = m_buffer->GlyphTypeface().get();
        const gfx::SKTextBlob* blob = typeface ? TextBlob().get() : nullptr;
        m_underline = PlatformRenderInterface::GetUnderlineData(typeface, blob, *this, m_buffer->FontRenderingEmSize());
    }
    return *m_underline;
}

gfx::SKRect GlyphRun::InkBounds() const {
    const auto glyphs = m_buffer->GlyphInfos();
    const auto& typeface = m_buffer->GlyphTypeface();
    gfx::SKRect result;
    if (glyphs.empty() || !typeface || typeface->Metrics().DesignEmHeight == 0) return result;
    GlyphCache& cache = GlyphCache::For(typeface);
    const float scale = m_buffer->FontRenderingEmSize() / static_cast<float>(typeface->Metrics().DesignEmHeight);
    const float baseline = BaselineOrigin().y;
    float pen = 0;
    for (const GlyphInfo& glyph : glyphs) {
        const gfx::SKRect& bounds = cache.Bounds(glyph.GlyphIndex);
        if (!bounds.IsEmpty()) { // a glyph without outline (a blank) adds no ink
            const gfx::SKRect box{bounds.left * scale + pen, bounds.top * scale + baseline, bounds.right * scale + pen,
                                  bounds.bottom * scale + baseline};
            result = result.IsEmpty()
                         ? box
                         : gfx::SKRect{std::min(result.left, box.left), std::min(result.top, box.top),
                                       std::max(result.right, box.right), std::max(result.bottom, box.bottom)};
        }
        pen += glyph.GlyphAdvance;
    }
    return result;
}

GlyphRunMetrics GlyphRun::CreateGlyphRunMetrics() const {
    const auto glyphs = m_buffer->GlyphInfos();
    const auto n = static_cast<std::int32_t>(glyphs.size());
    const std::int32_t first = n > 0 ? glyphs.front().GlyphCluster : 0;
    const std::int32_t last = n > 0 ? glyphs.back().GlyphCluster : std::max(m_buffer->Text().Length() - 1, 0);
    const bool reversed = last < first;

    GlyphRunMetrics metrics;
    metrics.Height = static_cast<float>(m_buffer->DesignMetrics().LineSpacing()) * Scale();
    const TrailingWhitespace trailing = FindTrailingWhitespace(m_buffer->Text().Span(), glyphs, reversed);
    metrics.TrailingWhitespaceLength = trailing.Length;
    metrics.NewLineLength = trailing.NewLineLength;
    float total = 0;
    float trailingWidth = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        total += glyphs[i].GlyphAdvance;
        const bool isTrailing = reversed ? i < trailing.GlyphCount : i >= n - trailing.GlyphCount;
        if (isTrailing) trailingWidth += glyphs[i].GlyphAdvance;
    }
    metrics.WidthIncludingTrailingWhitespace = total;
    metrics.Width = total - trailingWidth;
    // The smallest and largest cluster, whichever order the glyphs are in.
    metrics.FirstCluster = std::min(first, last);
    metrics.LastCluster = std::max(first, last);
    return metrics;
}

std::int32_t GlyphRun::FindGlyphIndex(std::int32_t characterIndex) const {
    const auto glyphs = m_buffer->GlyphInfos();
    const auto n = static_cast<std::int32_t>(glyphs.size());
    if (n == 0) return characterIndex;
    const bool rtl = !IsLeftToRight();
    const GlyphRunMetrics& metrics = Metrics();
    if (characterIndex > metrics.LastCluster) return rtl ? 0 : n - 1;
    if (characterIndex < metrics.FirstCluster) return rtl ? n - 1 : 0;

    // The largest cluster at or below the character, searched in the run's cluster order.
    std::int32_t i;
    if (rtl) {
        auto above = [](const GlyphInfo& glyph, std::int32_t cluster) { return glyph.GlyphCluster > cluster; };
        auto found = std::lower_bound(glyphs.begin(), glyphs.end(), characterIndex, above);
        if (found == glyphs.end()) return 0;
        i = static_cast<std::int32_t>(found - glyphs.begin());
        while (i + 1 < n && glyphs[i + 1].GlyphCluster == glyphs[i].GlyphCluster) ++i;
    } else {
        auto above = [](std::int32_t cluster, const GlyphInfo& glyph) { return cluster < glyph.GlyphCluster; };
        auto found = std::upper_bound(glyphs.begin(), glyphs.end(), characterIndex, above);
        if (found == glyphs.begin()) return 0;
        i = static_cast<std::int32_t>(found - glyphs.begin()) - 1;
        while (i > 0 && glyphs[i - 1].GlyphCluster == glyphs[i].GlyphCluster) --i;
    }
    return std::min(i, n - 1);
}

CharacterHit GlyphRun::FindNearestCharacterHit(std::int32_t characterIndex, float& width) const {
    width = 0;
    const auto glyphs = m_buffer->GlyphInfos();
    const auto n = static_cast<std::int32_t>(glyphs.size());
    const bool rtl = !IsLeftToRight();
    if (n == 0) return CharacterHit(characterIndex, 0, rtl);
    std::int32_t i = FindGlyphIndex(characterIndex);
    const std::int32_t current = glyphs[i].GlyphCluster;
    std::int32_t next = current;
    while (glyphs[i].GlyphCluster == current) {
        width += glyphs[i].GlyphAdvance;
        if (rtl) {
            if (--i < 0) break;
        } else {
            if (i == n - 1) break;
            ++i;
        }
        next = glyphs[i].GlyphCluster;
    }
    std::int32_t length = std::max(next - current, 0);

    const GlyphRunMetrics& metrics = Metrics();
    if (current == metrics.LastCluster && length == 0) {
        // The logically last cluster: what the other clusters leave of the text.
        std::int32_t total = 0;
        std::int32_t k = metrics.FirstCluster;
        auto visit = [&](std::int32_t cluster) {
            if (k > current) return false;
            total += cluster - k;
            k = cluster;
            return true;
        };
        if (rtl) {
            for (std::int32_t j = n - 1; j >= 0 && visit(glyphs[j].GlyphCluster); --j) {
            }
        } else {
            for (std::int32_t j = 1; j < n && visit(glyphs[j].GlyphCluster); ++j) {
            }
        }
        const std::int32_t textLength = m_buffer->Text().Length();
        length = textLength == 0 ? 1 : textLength - total;
    }
    return CharacterHit(current, length, rtl);
}

float GlyphRun::GetDistanceFromCharacterHit(const CharacterHit& hit) const {
    const auto glyphs = m_buffer->GlyphInfos();
    const GlyphRunMetrics& metrics = Metrics();
    const float width = metrics.WidthIncludingTrailingWhitespace;
    const std::int32_t c = hit.CaretIndex();
    if (glyphs.empty()) return 0;
    if (IsLeftToRight()) {
        if (c < metrics.FirstCluster) return 0;
        if (c > metrics.LastCluster) return width;
        std::int32_t i = FindGlyphIndex(c);
        // A trailing caret inside a cluster stands at the cluster's end; one at a cluster's first character
        // stands before all of that cluster's glyphs (a base and its marks).
        if (hit.TrailingLength > 0 && glyphs[i].GlyphCluster < c) {
            const std::int32_t cluster = glyphs[i].GlyphCluster;
            while (i < static_cast<std::int32_t>(glyphs.size()) && glyphs[i].GlyphCluster == cluster) ++i;
        }
        float distance = 0;
        for (std::int32_t j = 0; j < i; ++j) distance += glyphs[j].GlyphAdvance;
        return distance;
    }
    const std::int32_t i = FindGlyphIndex(c);
    if (c > metrics.LastCluster) return 0;
    if (c <= metrics.FirstCluster) return width;
    float after = 0;
    for (std::int32_t j = i + 1; j < static_cast<std::int32_t>(glyphs.size()); ++j) after += glyphs[j].GlyphAdvance;
    return width - after;
}

CharacterHit GlyphRun::GetCharacterHitFromDistance(float distance, bool& isInside) const {
    const auto glyphs = m_buffer->GlyphInfos();
    const auto n = static_cast<std::int32_t>(glyphs.size());
    const GlyphRunMetrics& metrics = Metrics();
    const bool rtl = !IsLeftToRight();
    const float width = metrics.WidthIncludingTrailingWhitespace;
    float clusterWidth;
    if (distance <= 0 || n == 0) {
        isInside = false;
        if (rtl) return FindNearestCharacterHit(metrics.LastCluster, clusterWidth);
        return CharacterHit(FindNearestCharacterHit(metrics.FirstCluster, clusterWidth).FirstCharacterIndex, 0, false);
    }
    if (distance >= width) {
        isInside = false;
        if (rtl) {
            return CharacterHit(FindNearestCharacterHit(metrics.FirstCluster, clusterWidth).FirstCharacterIndex, 0,
                                true);
        }
        return FindNearestCharacterHit(metrics.LastCluster, clusterWidth);
    }
    isInside = true;
    std::int32_t hitGlyph = rtl ? 0 : n - 1;
    float edge = rtl ? 0 : width;
    if (rtl) {
        float x = width;
        for (std::int32_t i = n - 1; i >= 0; --i) {
            if (x - glyphs[i].GlyphAdvance < distance) {
                hitGlyph = i;
                edge = x;
                break;
            }
            x -= glyphs[i].GlyphAdvance;
        }
    } else {
        float x = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            if (distance > x && x + glyphs[i].GlyphAdvance >= distance) {
                hitGlyph = i;
                edge = x;
                break;
            }
            x += glyphs[i].GlyphAdvance;
        }
    }
    const CharacterHit hit = FindNearestCharacterHit(glyphs[hitGlyph].GlyphCluster, clusterWidth);
    const float offset = RoundOffset(rtl ? edge - distance : distance - edge);
    if (offset > clusterWidth / 2) return hit;
    return CharacterHit(hit.FirstCharacterIndex, 0, rtl);
}

CharacterHit GlyphRun::GetNextCaretCharacterHit(const CharacterHit& hit) const {
    float width;
    if (hit.TrailingLength != 0) return FindNearestCharacterHit(hit.CaretIndex(), width);
    const CharacterHit nearest = FindNearestCharacterHit(hit.FirstCharacterIndex, width);
    if (nearest.FirstCharacterIndex == Metrics().LastCluster) return nearest;
    return CharacterHit(nearest.CaretIndex(), 0, !IsLeftToRight());
}

CharacterHit GlyphRun::GetPreviousCaretCharacterHit(const CharacterHit& hit) const {
    float width;
    if (hit.TrailingLength > 0) {
        return CharacterHit(FindNearestCharacterHit(hit.FirstCharacterIndex, width).FirstCharacterIndex, 0, false);
    }
    return CharacterHit(FindNearestCharacterHit(hit.FirstCharacterIndex - 1, width).FirstCharacterIndex, 0, false);
}

float GlyphRun::GetGlyphAdvance(std::int32_t glyphIndex, std::int32_t& cluster) const {
    const GlyphInfo& glyph = m_buffer->GlyphInfos()[static_cast<std::size_t>(glyphIndex)];
    cluster = glyph.GlyphCluster;
    return glyph.GlyphAdvance;
}

} // namespace Ostrel::Text
