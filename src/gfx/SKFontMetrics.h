#pragma once

#include <optional>

namespace gfx {

// Metrics of a font at its size, in pixels with y pointing down: values above the baseline are negative.
// The optional values are absent when the font does not say them.
struct SKFontMetrics {
    float top = 0;     // the highest extent of any glyph (font bounding box), negative
    float ascent = 0;  // the recommended distance above the baseline, negative
    float descent = 0; // the recommended distance below the baseline, positive
    float bottom = 0;  // the lowest extent of any glyph, positive
    float leading = 0; // the recommended gap between lines
    float averageCharacterWidth = 0;
    float maxCharacterWidth = 0;
    float xMin = 0;      // font bounding box, left
    float xMax = 0;      // font bounding box, right
    float xHeight = 0;   // height of a lower-case x, positive; 0 when unknown
    float capHeight = 0; // height of a capital letter, positive; 0 when unknown
    std::optional<float> underlineThickness;
    // The top of the underline, below the baseline (positive).
    std::optional<float> underlinePosition;
    std::optional<float> strikeoutThickness;
    // The top of the strikeout line, above the baseline (negative).
    std::optional<float> strikeoutPosition;

    float Top() const { return top; }
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float Bottom() const { return bottom; }
    float Leading() const { return leading; }
    float AverageCharacterWidth() const { return averageCharacterWidth; }
    float MaxCharacterWidth() const { return maxCharacterWidth; }
    float XMin() const { return xMin; }
    float XMax() const { return xMax; }
    float XHeight() const { return xHeight; }
    float CapHeight() const { return capHeight; }
    std::optional<float> UnderlineThickness() const { return underlineThickness; }
    std::optional<float> UnderlinePosition() const { return underlinePosition; }
    std::optional<float> StrikeoutThickness() const { return strikeoutThickness; }
    std::optional<float> StrikeoutPosition() const { return strikeoutPosition; }
    // descent - ascent + leading: the distance from one baseline to the next.
    float LineSpacing() const { return descent - ascent + leading; }
};

} // namespace gfx
