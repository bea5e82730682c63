#pragma once

#include "geometry/Matrix.h"
#include "gfx/SKRect.h"

namespace Ostrel {

class VazFill;
class VazPattern;

// Where an image fill's picture lies in its layer. The drawing, the picture-shaped shadows and the
// layers' hit tests all place the picture through these two, so that it is tested and shadowed exactly
// where it is drawn.
class PatternPlacement {
public:
    PatternPlacement() = delete;

    // The rectangle the picture is drawn into for a layer of width x height, before any turn: its own
    // pixel size for tiles, the box for Stretch and Crop, the centred aspect-fill or aspect-fit rectangle
    // for Fill and Fit. An image not decoded yet counts as 0 x 0.
    static gfx::SKRect GetRectForFillType(const VazPattern& pattern, float width, float height);

    // The transform concatenated before the picture is drawn into that rectangle (rectLeft and rectTop
    // are its corner): the inverse crop transform for Crop; none for tiles (their shader turns them);
    // for Fill, Stretch and Fit a turn about the layer's centre followed by the scale that gives the
    // turned picture its place: covering the layer (Fill), inside it and centred (Fit), matching its
    // box (Stretch).
    static Maths::Matrix ApplyPatternMatrix(const VazFill& fill, float width, float height, float rectLeft,
                                            float rectTop);

    // Aspect-fit and aspect-fill of a size in a box, centred; the empty rectangle at the centre when
    // either has no area.
    static gfx::SKRect AspectFit(float imageWidth, float imageHeight, const gfx::SKRect& box);
    static gfx::SKRect AspectFill(float imageWidth, float imageHeight, const gfx::SKRect& box);
};

} // namespace Ostrel
