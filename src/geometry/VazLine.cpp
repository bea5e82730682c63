#include "geometry/VazLine.h"

#include <cmath>

#include "geometry/Matrix.h"

namespace Ostrel::Maths {

VazLine VazLine::Transform(const Matrix& m) const {
    gfx::SKMatrix sk = m.ToSKMatrix();
    gfx::SKPoint start = sk.MapPoint(Start.X, Start.Y);
    gfx::SKPoint end = sk.MapPoint(End.X, End.Y);
    return {start.x, start.y, end.x, end.y};
}

VazLine& VazLine::PixelSnap() {
    auto snap = [](float v) { return std::floor(v) + 0.5f; };
    Start = {snap(Start.X), snap(Start.Y)};
    End = {snap(End.X), snap(End.Y)};
    return *this;
}

} // namespace Ostrel::Maths
