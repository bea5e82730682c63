#include "text/TextMetrics.h"

namespace Ostrel::Text {

TextMetrics::TextMetrics(const FontDesignMetrics& design, float fontSize) {
    const float scale = design.DesignEmHeight != 0 ? fontSize / static_cast<float>(design.DesignEmHeight) : 0.0f;
    FontRenderingEmSize = fontSize;
    Ascent = static_cast<float>(design.Ascent) * scale;
    Descent = static_cast<float>(design.Descent) * scale;
    LineGap = static_cast<float>(design.LineGap) * scale;
    LineHeight = Descent - Ascent + LineGap;
    UnderlineThickness = static_cast<float>(design.UnderlineThickness) * scale;
    UnderlinePosition = static_cast<float>(design.UnderlinePosition) * scale;
    StrikethroughThickness = static_cast<float>(design.StrikethroughThickness) * scale;
    StrikethroughPosition = static_cast<float>(design.StrikethroughPosition) * scale;
}

} // namespace Ostrel::Text
