#pragma once

#include <cstdint>

#include "fonts/FontMetrics.h"

namespace Ostrel::Text {

// What the text engine reads of a typeface's font metrics, in design units: the engine scales them by the
// font size divided by DesignEmHeight. Ascent is negative (above the baseline), the underline position
// positive (below it), the strikethrough position negative (above it).
struct FontDesignMetrics {
    std::int32_t DesignEmHeight = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t LineGap = 0;
    std::int32_t UnderlinePosition = 0;
    std::int32_t UnderlineThickness = 0;
    std::int32_t StrikethroughPosition = 0;
    std::int32_t StrikethroughThickness = 0;

    static FontDesignMetrics From(const Fonts::FontMetrics& metrics) {
        return {metrics.DesignEmHeight,
                metrics.Ascent,
                metrics.Descent,
                metrics.LineGap,
                metrics.UnderlinePosition,
                metrics.UnderlineThickness,
                metrics.StrikethroughPosition,
                metrics.StrikethroughThickness};
    }

    std::int32_t LineSpacing() const { return Descent - Ascent + LineGap; }
    bool operator==(const FontDesignMetrics&) const = default;
};

} // namespace Ostrel::Text
