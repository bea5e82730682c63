#pragma once

#include <vector>

#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "model/layout/WrapRowInfo.h"

namespace Ostrel::Vaz {

// A substrate: the tinted band an auto-layout editor shows over a gap, as width, height and position in
// the container's coordinates.
struct SubstrateRect {
    float Width = 0;
    float Height = 0;
    float X = 0;
    float Y = 0;
    bool operator==(const SubstrateRect&) const = default;
};

// Clips one substrate to the container's inner box (the box less the padding). A vertical band is a tall
// band between children side by side; a horizontal one a wide band between stacked children or rows.
struct SubstrateBuilder {
    // The strategy's rows.
    std::vector<WrapRowInfo> Rows;
    // Extent along the gap: the height of a vertical band, the width of a horizontal one.
    float Length = 0;
    // Extent across the gap (the spacing it shows); negative where neighbours overlap, the band then
    // running back from Position over the overlapped child.
    float GapSize = 0;
    bool IsVertical = false;
    Maths::Thickness Padding;
    // The band's left and top edges before clipping.
    Vector2 Position;
    // The container's size.
    float Width = 0;
    float Height = 0;

    // The clipped band.
    SubstrateRect Build();
    // The clipping steps; each changes Length, GapSize and Position in place.
    void CalculateSubstrateVertical();
    void CalculateSubstrateHorizontal();
};

} // namespace Ostrel::Vaz
