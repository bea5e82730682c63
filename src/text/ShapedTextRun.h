#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/SKPoint.h"
#include "text/GlyphRun.h"
#include "text/ShapedBuffer.h"
#include "text/TextMetrics.h"
#include "text/TextRun.h"

namespace Ostrel::Text {

// The strikethrough line of a run, in the run's coordinates (y down from the top of its box).
struct StrikethroughData {
    float Thickness = 0;
    gfx::SKPoint Start;
    gfx::SKPoint End;
};

// A shaped stretch of a line: its shaped buffer (owned), its style, the font metrics at the style's size and,
// made on first use, its glyph run. Not thread-safe.
class ShapedTextRun final : public DrawableTextRun {
public:
    struct SplitResult {
        std::shared_ptr<ShapedTextRun> First;
        std::shared_ptr<ShapedTextRun> Second;
    };

    // The metrics are those of the buffer's typeface at the style's result font size.
    ShapedTextRun(std::shared_ptr<Text::ShapedBuffer> buffer, std::shared_ptr<TextStyle> properties);
    ~ShapedTextRun() override;

    const std::shared_ptr<Text::ShapedBuffer>& ShapedBuffer() const { return m_buffer; }
    const Text::TextMetrics& TextMetrics() const { return m_textMetrics; }
    // True after an odd number of Reverse calls.
    bool IsReversed() const { return m_isReversed; }
    // The buffer's bidi level is odd.
    bool IsReverseDirection() const { return !m_buffer->IsLeftToRight(); }
    std::int8_t BidiLevel() const { return m_buffer->BidiLevel(); }
    Text::GlyphRun& GlyphRun();

    // Reverses the glyph order (into or out of visual order) and forgets the glyph run.
    void Reverse();
    // Splits after length characters, which must lie strictly inside the run (ArgumentOutOfRangeException
    // otherwise). A reversed run is split in visual order: it is reversed back, split at Length - length, and
    // its parts come back swapped, neither reversed.
    SplitResult Split(std::int32_t length);
    // Splits after length characters in text order, whether or not the run is reversed: First holds the text
    // before, Second the text after; neither is reversed.
    SplitResult SplitInTextOrder(std::int32_t length);
    // How many characters of whole glyphs, from the first glyph, fit the width.
    bool TryMeasureCharacters(float availableWidth, std::int32_t& length) const;
    // How many characters, from the last glyph, fit the width, and their width.
    bool TryMeasureCharactersBackwards(float availableWidth, std::int32_t& length, float& width) const;
    StrikethroughData GetStrikethroughData();

    // Releases the glyph run and the shaped buffer.
    void Dispose();

private:
    std::shared_ptr<Text::ShapedBuffer> m_buffer;
    Text::TextMetrics m_textMetrics;
    std::optional<Text::GlyphRun> m_glyphRun;
    bool m_isReversed = false;
};

} // namespace Ostrel::Text
