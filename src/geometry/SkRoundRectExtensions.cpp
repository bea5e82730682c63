#include "geometry/SkRoundRectExtensions.h"

#include <algorithm>

#include "geometry/SKRoundRectCache.h"

namespace Ostrel::Maths {

namespace {

void Shrink(float& v, float by) {
    if (v > 0) v -= by;
}

void Grow(gfx::SKPoint& corner, float by) {
    if (corner.x > 0) corner.x += by;
    if (corner.y > 0) corner.y += by;
}

} // namespace

void SkRoundRectExtensions::Inset(gfx::SKRoundRect& roundRect, const Thickness& t) {
    SKRoundRectCache& cache = SKRoundRectCache::Instance();
    std::unique_ptr<SKRoundRectCache::Radii> radii = cache.GetRadii(roundRect);
    auto& r = *radii;
    Shrink(r[0].x, t.Left());
    Shrink(r[0].y, t.Top());
    Shrink(r[1].x, t.Right());
    Shrink(r[1].y, t.Top());
    Shrink(r[2].x, t.Right());
    Shrink(r[2].y, t.Bottom());
    Shrink(r[3].x, t.Left());
    Shrink(r[3].y, t.Bottom());
    const gfx::SKRect& rect = roundRect.Rect();
    roundRect.SetRectRadii({rect.left + t.Left(), rect.top + t.Top(), rect.right - t.Right(), rect.bottom - t.Bottom()},
                           r);
    cache.ReturnRadii(std::move(radii));
}

void SkRoundRectExtensions::Outset(gfx::SKRoundRect& roundRect, const Thickness& t) {
    SKRoundRectCache& cache = SKRoundRectCache::Instance();
    std::unique_ptr<SKRoundRectCache::Radii> radii = cache.GetRadii(roundRect);
    auto& r = *radii;
    Grow(r[0], std::min(t.Left(), t.Top()));
    Grow(r[1], std::min(t.Top(), t.Right()));
    Grow(r[2], std::min(t.Right(), t.Bottom()));
    Grow(r[3], std::min(t.Left(), t.Bottom()));
    const gfx::SKRect& rect = roundRect.Rect();
    roundRect.SetRectRadii({rect.left - t.Left(), rect.top - t.Top(), rect.right + t.Right(), rect.bottom + t.Bottom()},
                           r);
    cache.ReturnRadii(std::move(radii));
}

} // namespace Ostrel::Maths
