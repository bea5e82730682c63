#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"
#include "gfx/SKSize.h"

namespace Ostrel::Vaz {

class Layer;

// The handle positions of a box, clockwise from the top-left corner.
enum class BBoxPointType : std::uint8_t {
    None = 0,
    LeftTop = 1,
    VerticalTop = 2,
    RightTop = 3,
    HorizontalRight = 4,
    RightBottom = 5,
    VerticalBottom = 6,
    LeftBottom = 7,
    HorizontalLeft = 8,
    Guideline = 9,
};

// Rectangle helpers bound to layers.
class SkRectExtensions {
public:
    SkRectExtensions() = delete;

    // The rectangle grown by the layer's enabled shadows, each growing what the earlier ones gave. A plain
    // group's shadows count without their spread. Only reads the style: a bounds query changes nothing.
    static gfx::SKRect ExpandBounds(const Layer& layer, bool withFlips, const gfx::SKRect& rect);
    // (max(width, minimum), max(height, minimum)); a NaN minimum gives NaN sides.
    static gfx::SKSize GetSize(const gfx::SKRect& rect, float minimum);
    // The four corners (exact) then the four side centres (floored), with their handle types.
    static std::vector<std::pair<gfx::SKPoint, BBoxPointType>> GetCornerPointsAndSideCentersWithTypes(
        const gfx::SKRect& rect);
};

// Angle, direction and proportion arithmetic of dragging with Shift held.
class LayerCreationToolBaseExtensions {
public:
    LayerCreationToolBaseExtensions() = delete;

    // Degrees in [0, 360) from the first point to the second, y pointing down; 270 for equal points.
    static double GetAngle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // 0 up, 1 up-right, 2 right, ... 7 up-left; 8 for an angle outside 0..360 or NaN.
    static int GetLineDirectionByAngle(double angle);
    // The drag end snapped to the horizontal, vertical or 45-degree line through start.
    static gfx::SKPoint PosSnapByShift(gfx::SKPoint start, gfx::SKPoint point, gfx::SKPoint offset);
    // A square of side max(|w|, |h|) keeping the signs; (0, 0) for infinite or NaN input.
    static gfx::SKSize ChangeSizeWithProportion(float width, float height);
    // Each side at least 1 (2 for lines); NaN sides unchanged.
    static gfx::SKSize FixSize(bool line, float width, float height);
};

} // namespace Ostrel::Vaz
