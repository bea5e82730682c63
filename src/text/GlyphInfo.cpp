#include "text/GlyphInfo.h"

#include <charconv>
#include <cmath>

namespace Ostrel::Text {

namespace {

bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string FloatText(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace

bool GlyphInfo::operator==(const GlyphInfo& other) const {
    return GlyphIndex == other.GlyphIndex && GlyphCluster == other.GlyphCluster &&
           SameFloat(GlyphAdvance, other.GlyphAdvance) && SameFloat(GlyphOffset.X, other.GlyphOffset.X) &&
           SameFloat(GlyphOffset.Y, other.GlyphOffset.Y);
}

std::string GlyphInfo::ToString() const {
    return "GlyphInfo { GlyphIndex = " + std::to_string(GlyphIndex) +
           ", GlyphCluster = " + std::to_string(GlyphCluster) + ", GlyphAdvance = " + FloatText(GlyphAdvance) +
           ", GlyphOffset = <" + FloatText(GlyphOffset.X) + ", " + FloatText(GlyphOffset.Y) + "> }";
}

} // namespace Ostrel::Text
