#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/SKFont.h"
#include "gfx/SKPath.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"

namespace gfx {

class SKPaint;

// How a run gave its glyph positions: from one origin by the advances, one x each on a shared baseline,
// or a full point each.
enum class SKTextBlobPositioning : uint8_t { Default, Horizontal, Full };

// Runs of positioned glyphs, each with its font. Immutable once built (by SKTextBlobBuilder or the Create
// factories) and shared freely: every call is safe from any thread.
class SKTextBlob {
public:
    using Ptr = std::shared_ptr<SKTextBlob>;

    struct Run {
        SKFont font;
        SKTextBlobPositioning positioning = SKTextBlobPositioning::Default;
        std::vector<uint16_t> glyphs;
        // One per glyph, relative to the blob's origin, whatever the positioning was.
        std::vector<SKPoint> positions;
    };

    // UTF-8 text set from origin with the font's advances, one glyph per code point (no shaping).
    // Null for empty text.
    static Ptr Create(std::string_view utf8, const SKFont& font, SKPoint origin = {});
    // Glyphs at the given positions (one each); null when there are no glyphs or too few positions.
    static Ptr CreatePositioned(std::span<const uint16_t> glyphs, const SKFont& font,
                                std::span<const SKPoint> positions);
    // Glyphs at the given x positions on the baseline y; null when there are no glyphs or too few xs.
    static Ptr CreateHorizontal(std::span<const uint16_t> glyphs, const SKFont& font, std::span<const float> xs,
                                float y);

    explicit SKTextBlob(std::vector<Run> runs);

    const std::vector<Run>& Runs() const { return m_runs; }
    int GlyphCount() const;
    // The union of the glyph outlines' bounds, relative to the origin; Empty() when no glyph has an outline.
    // Computed on first use.
    SKRect Bounds() const;
    // Distinct for every blob made in this process.
    uint32_t UniqueId() const { return m_uniqueId; }

    // Where the glyph outlines cross the horizontal band from upperBound to lowerBound (y, relative to the
    // origin): one pair (left, right) per glyph that crosses it, in run and glyph order. A stroking paint
    // widens each pair by half its stroke width.
    std::vector<float> GetIntercepts(float upperBound, float lowerBound, const SKPaint* paint = nullptr) const;

    // One path per run: its glyph outlines at their positions, moved by (x, y). What a canvas fills to
    // draw the blob at (x, y) with any paint.
    std::vector<SKPath> GetRunPaths(float x = 0, float y = 0) const;
    // All runs in one path.
    SKPath GetPath(float x = 0, float y = 0) const;

private:
    std::vector<Run> m_runs;
    uint32_t m_uniqueId;
    mutable std::once_flag m_boundsOnce;
    mutable SKRect m_bounds;
};

} // namespace gfx
