#pragma once

#include <cstdint>

namespace Ostrel::Text {

// The measures of a glyph run, in layout units and characters.
struct GlyphRunMetrics {
    // Advances without the trailing whitespace glyphs.
    float Width = 0;
    float WidthIncludingTrailingWhitespace = 0;
    // The typeface's line spacing at the run's size.
    float Height = 0;
    std::int32_t TrailingWhitespaceLength = 0;
    std::int32_t NewLineLength = 0;
    // The smallest and the largest cluster.
    std::int32_t FirstCluster = 0;
    std::int32_t LastCluster = 0;

    bool operator==(const GlyphRunMetrics&) const = default;
};

} // namespace Ostrel::Text
