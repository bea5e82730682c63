#pragma once

#include <cstdint>

namespace Ostrel::Fonts {

// Font-wide metrics in design units, y pointing down: values above the baseline are negative. Scale by
// font size / DesignEmHeight to get pixels.
struct FontMetrics {
    std::int16_t DesignEmHeight = 0; // design units per em
    bool IsFixedPitch = false;
    std::int32_t Ascent = 0;  // negative: the OpenType horizontal ascender, negated
    std::int32_t Descent = 0; // positive
    std::int32_t LineGap = 0;
    std::int32_t UnderlinePosition = 0; // positive below the baseline
    std::int32_t UnderlineThickness = 0;
    std::int32_t StrikethroughPosition = 0; // negative above the baseline
    std::int32_t StrikethroughThickness = 0;

    // The distance from one baseline to the next.
    std::int32_t LineSpacing() const { return Descent - Ascent + LineGap; }

    bool operator==(const FontMetrics&) const = default;
};

} // namespace Ostrel::Fonts
