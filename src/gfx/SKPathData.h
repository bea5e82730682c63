// Shared storage of SKPath (private to the path implementation files).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gfx/SKPath.h"
#include "gfx/SKRect.h"

namespace gfx {

struct SKPath::Data {
    std::vector<SKPoint> points;
    std::vector<SKPathVerb> verbs;
    std::vector<float> weights;
    // Bounds of all points, kept up to date as points are added.
    SKRect bounds;
    bool finite = true;
    uint8_t segmentMask = 0;
    // Index of the last move's point; ~index after a close (a new segment then moves there first).
    int lastMoveIndex = -1;

    // Shape tag kept while the path is exactly one added oval or round rectangle.
    enum class Shape : uint8_t { None, Oval, RoundRect } shape = Shape::None;
    SKRect shapeRect;
    std::array<SKPoint, 4> shapeRadii{};

    void RecomputeBounds();
    void IncludeInBounds(SKPoint p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        if (points.size() == 1) {
            bounds = {p.x, p.y, p.x, p.y};
        } else {
            bounds.left = std::min(bounds.left, p.x);
            bounds.top = std::min(bounds.top, p.y);
            bounds.right = std::max(bounds.right, p.x);
            bounds.bottom = std::max(bounds.bottom, p.y);
        }
    }
};

// Read access to a path's storage for the path's own implementation files.
class SKPathIteratorAccess {
public:
    static const SKPath::Data& Get(const SKPath& p) { return *p.m_data; }
};

} // namespace gfx
