#pragma once

#include <cstdint>
#include <string>

#include "geometry/Vector2.h"

namespace Ostrel::Text {

// One shaped glyph.
struct GlyphInfo {
    std::uint16_t GlyphIndex = 0;
    // Index, in the whole containing text, of the first character of the glyph's cluster.
    std::int32_t GlyphCluster = 0;
    // Horizontal advance in layout units, letter spacing included.
    float GlyphAdvance = 0;
    // Offset from the pen position, y growing downwards.
    Vector2 GlyphOffset;

    // Floats compare equal also when both are NaN.
    bool operator==(const GlyphInfo& other) const;
    // "GlyphInfo { GlyphIndex = 3, GlyphCluster = 0, GlyphAdvance = 10, GlyphOffset = <0, 0> }".
    std::string ToString() const;

    // Orders by cluster, smaller first.
    struct ClusterAscendingComparer {
        bool operator()(const GlyphInfo& a, const GlyphInfo& b) const { return a.GlyphCluster < b.GlyphCluster; }
    };
    // Orders by cluster, larger first.
    struct ClusterDescendingComparer {
        bool operator()(const GlyphInfo& a, const GlyphInfo& b) const { return a.GlyphCluster > b.GlyphCluster; }
    };
};

} // namespace Ostrel::Text
