#pragma once

#include "geometry/Vector2.h"

namespace Ostrel::Maths {

class Matrix;

// A line segment that overlays draw (distance indicators).
struct VazLine {
    Vector2 Start;
    Vector2 End;

    VazLine() = default;
    VazLine(float startX, float startY, float endX, float endY) : Start(startX, startY), End(endX, endY) {}

    // A new line whose ends are mapped by m.
    VazLine Transform(const Matrix& m) const;
    // In place: every coordinate becomes floor(value) + 0.5, so a one-unit line lies on pixel centres.
    VazLine& PixelSnap();
};

} // namespace Ostrel::Maths
