#include "geometry/SkiaRectExtensions.h"

#include <algorithm>
#include <cmath>

#include "geometry/MathCore.h"

namespace Ostrel::Maths {

bool SkiaRectExtensions::ContainsPoint(const gfx::SKRect& r, Vector2 p) {
    return r.left <= p.X && r.top <= p.Y && r.right >= p.X && r.bottom >= p.Y;
}

bool SkiaRectExtensions::IsInside(const gfx::SKRect& r, const gfx::SKRect& o) {
    return r.left >= o.left && r.top >= o.top && r.right <= o.right && r.bottom <= o.bottom;
}

bool SkiaRectExtensions::IsOverlaps(const gfx::SKRect& r, const gfx::SKRect& o) {
    bool horizontal = (r.left >= o.left && r.left <= o.right) || (r.left <= o.left && r.right >= o.left);
    bool vertical = (r.top >= o.top && r.top <= o.bottom) || (r.top <= o.top && r.bottom >= o.top);
    return horizontal && vertical;
}

bool SkiaRectExtensions::IsOverlapOneSide(const gfx::SKRect& r, float value, bool horizontal) {
    return horizontal ? r.left <= value && value <= r.right : r.top <= value && value <= r.bottom;
}

gfx::SKRect SkiaRectExtensions::Expand(const gfx::SKRect& r, const Thickness& t) {
    return {r.left - t.Left(), r.top - t.Top(), r.right + t.Right(), r.bottom + t.Bottom()};
}

gfx::SKRect SkiaRectExtensions::Expand(const gfx::SKRect& r, float amount) {
    if (std::fabs(static_cast<double>(amount)) <= 0.001) return r;
    float left = r.left - amount;
    float top = r.top - amount;
    float right = r.right + amount;
    float bottom = r.bottom + amount;
    if (top > bottom) {
        top = bottom = r.top + (r.bottom - r.top) * 0.5f;
    }
    if (left > right) {
        left = right = r.left + (r.right - r.left) * 0.5f;
    }
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

gfx::SKRect SkiaRectExtensions::IeeeUnion(const gfx::SKRect& a, const gfx::SKRect& b) {
    return {MathCore::IeeeMin(a.left, b.left), MathCore::IeeeMin(a.top, b.top), MathCore::IeeeMax(a.right, b.right),
            MathCore::IeeeMax(a.bottom, b.bottom)};
}

gfx::SKRect SkiaRectExtensions::Relative(const gfx::SKRect& r, Vector2 p) {
    return {r.left - p.X, r.top - p.Y, r.right - p.X, r.bottom - p.Y};
}

namespace {

bool Contains(const gfx::SKRect& outer, const gfx::SKRect& inner) {
    return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
           outer.bottom >= inner.bottom;
}

bool Overlaps(const gfx::SKRect& r, const gfx::SKRect& o) {
    return r.left < o.right && r.right > o.left && r.top < o.bottom && r.bottom > o.top;
}

float Area(const gfx::SKRect& r) { return r.Width() * r.Height(); }

} // namespace

bool SkiaRectExtensions::ContainsOrIntersectsWithRatio(const gfx::SKRect& r, const gfx::SKRect& o, float ratio) {
    if (Contains(r, o)) return true;
    if (Contains(o, r)) return false;
    if (!Overlaps(r, o)) return false;
    return Area(gfx::SKRect::Intersect(r, o)) / Area(o) > ratio;
}

bool SkiaRectExtensions::IntersectsViewportWithRatio(const gfx::SKRect& r, const gfx::SKRect& o, float ratio) {
    if (Contains(r, o) || Contains(o, r)) return true;
    if (!Overlaps(r, o)) return false;
    float shared = Area(gfx::SKRect::Intersect(r, o));
    return shared / Area(o) > ratio || shared / Area(r) > ratio;
}

gfx::SKRect SkiaRectExtensions::FixHorizontalVerticalSize(const gfx::SKRect& r) {
    gfx::SKRect result = r;
    if (std::fabs(r.Height()) < 0.01f) {
        float top = result.top - 1;
        float bottom = result.bottom - 1;
        result.top = std::min(top, bottom);
        result.bottom = std::max(top, bottom);
    }
    if (std::fabs(r.Width()) < 0.01f) {
        float left = result.left - 1;
        float right = result.right - 1;
        result.left = std::min(left, right);
        result.right = std::max(left, right);
    }
    return result;
}

std::array<Vector2, 8> SkiaRectExtensions::GetCornerPointsAndSideCenters(const gfx::SKRect& r) {
    float cx = r.left + (r.right - r.left) * 0.5f;
    float cy = r.top + (r.bottom - r.top) * 0.5f;
    return {Vector2(r.left, r.top),
            Vector2(r.right, r.top),
            Vector2(r.right, r.bottom),
            Vector2(r.left, r.bottom),
            Vector2(std::floor(cx), std::floor(r.top)),
            Vector2(std::floor(cx), std::floor(r.bottom)),
            Vector2(std::floor(r.right), std::floor(cy)),
            Vector2(std::floor(r.left), std::floor(cy))};
}

} // namespace Ostrel::Maths
