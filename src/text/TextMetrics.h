#pragma once

#include "text/FontDesignMetrics.h"

namespace Ostrel::Text {

// The metrics of one face at one font size, in layout units.
struct TextMetrics {
    TextMetrics() = default;
    // Every design value times fontSize / DesignEmHeight.
    TextMetrics(const FontDesignMetrics& design, float fontSize);

    float FontRenderingEmSize = 0;
    float Ascent = 0; // negative, above the baseline
    float Descent = 0;
    float LineGap = 0;
    float LineHeight = 0; // Descent - Ascent + LineGap
    float UnderlineThickness = 0;
    float UnderlinePosition = 0; // positive, below the baseline
    float StrikethroughThickness = 0;
    float StrikethroughPosition = 0; // negative, above the baseline
};

} // namespace Ostrel::Text
