#pragma once

#include <cstdint>

namespace Ostrel::Text {

// The measures of one formatted line, in layout units and characters.
struct TextLineMetrics {
    // Width is greater than the paragraph width.
    bool HasOverflowed = false;
    // Natural height: largest descent minus smallest ascent plus largest line gap of the runs.
    float Height = 0;
    // Height of the line box: the largest of the runs' line heights.
    float LineHeight = 0;
    // Characters of the line terminator at the end of the line.
    std::int32_t NewlineLength = 0;
    // Horizontal offset of the line from the alignment.
    float Start = 0;
    // Distance from the top of the text to the baseline (minus the smallest ascent).
    float Baseline = 0;
    // Trailing whitespace-like characters, a line terminator included.
    std::int32_t TrailingWhitespaceLength = 0;
    float Width = 0;
    float WidthIncludingTrailingWhitespace = 0;
    // Height of the united ink boxes.
    float Extent = 0;
    float OverhangAfter = 0;
    float OverhangLeading = 0;
    float OverhangTrailing = 0;
};

} // namespace Ostrel::Text
