#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "gfx/SKSize.h"
#include "gfx/SKTextBlob.h"
#include "text/CharacterHit.h"
#include "text/GlyphRunMetrics.h"
#include "text/ShapedBuffer.h"

namespace Ostrel::Text {

class Underline;

// The geometry of a shaped buffer: its metrics, its size and the baseline in its box, and the mapping between
// horizontal distances and caret positions. x grows to the right from the run's left edge. A right-to-left run
// is expected in visual order (as the line's reordering leaves it): its clusters decrease along the buffer.
// Metrics, the baseline origin, the text blob and the underline are made on first use and cached until
// ClearCache. Not thread-safe.
class GlyphRun {
public:
    explicit GlyphRun(std::shared_ptr<ShapedBuffer> buffer);
    ~GlyphRun();
    GlyphRun(const GlyphRun&) = delete;
    GlyphRun& operator=(const GlyphRun&) = delete;

    const ShapedBuffer& Buffer() const { return *m_buffer; }
    const std::shared_ptr<ShapedBuffer>& SharedBuffer() const { return m_buffer; }
    // Font size divided by the typeface's design units per em.
    float Scale() const;
    // (0, -design ascent x Scale): where the baseline starts in the run's box.
    gfx::SKPoint BaselineOrigin() const;
    const GlyphRunMetrics& Metrics() const;
    // (WidthIncludingTrailingWhitespace, Height).
    gfx::SKSize Size() const;
    bool IsLeftToRight() const { return m_buffer->IsLeftToRight(); }
    // The glyphs as a text blob, positioned relative to the baseline origin; none without glyphs.
    // ArgumentNullException ("glyphTypeface") for a buffer without a typeface.
    const gfx::SKTextBlob::Ptr& TextBlob() const;
    // The underline, skipping descenders.
    const Text::Underline& Underline() const;
    // The union of the glyph outlines' bounds, each glyph placed at the sum of the advances before it (offsets
    // not applied) and moved down to the baseline; all zero without outlines. Computed on every call.
    gfx::SKRect InkBounds() const;
    // Forgets what was computed from the glyph advances (after justification changed them).
    void ClearCache();
    // Releases the text blob and the underline.
    void Dispose();

    // Distance of the hit's caret position from the run's left edge.
    float GetDistanceFromCharacterHit(const CharacterHit& hit) const;
    // The hit at a distance from the left edge; isInside tells whether the distance lies within the run.
    CharacterHit GetCharacterHitFromDistance(float distance, bool& isInside) const;
    CharacterHit GetNextCaretCharacterHit(const CharacterHit& hit) const;
    CharacterHit GetPreviousCaretCharacterHit(const CharacterHit& hit) const;
    // The glyph that holds the character: the logically first glyph of its cluster.
    std::int32_t FindGlyphIndex(std::int32_t characterIndex) const;
    // The cluster around the character as a hit (its first character and its length), and its width.
    CharacterHit FindNearestCharacterHit(std::int32_t characterIndex, float& width) const;
    float GetGlyphAdvance(std::int32_t glyphIndex, std::int32_t& cluster) const;

private:
    GlyphRunMetrics CreateGlyphRunMetrics() const;

    std::shared_ptr<ShapedBuffer> m_buffer;
    mutable std::optional<GlyphRunMetrics> m_metrics;
    mutable std::optional<gfx::SKPoint> m_baselineOrigin;
    mutable std::optional<gfx::SKTextBlob::Ptr> m_textBlob;
    mutable std::unique_ptr<Text::Underline> m_underline;
};

} // namespace Ostrel::Text
