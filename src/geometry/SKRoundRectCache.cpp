#include "geometry/SKRoundRectCache.h"

#include "geometry/CornerRadiusResolver.h"

namespace Ostrel::Maths {

std::unique_ptr<gfx::SKRoundRect> SKRoundRectCache::Take() {
    std::unique_ptr<gfx::SKRoundRect> item = m_pool.TryTake();
    return item ? std::move(item) : std::make_unique<gfx::SKRoundRect>();
}

std::unique_ptr<gfx::SKRoundRect> SKRoundRectCache::GetAndSetRadii(const gfx::SKRect& rect, float topLeft,
                                                                   float topRight, float bottomRight,
                                                                   float bottomLeft) {
    std::array<float, 4> r =
        CornerRadiusResolver::Resolve(rect.Width(), rect.Height(), topLeft, topRight, bottomRight, bottomLeft);
    std::unique_ptr<Radii> radii = GetRadii();
    for (int i = 0; i < 4; ++i) (*radii)[i] = {r[i], r[i]};
    std::unique_ptr<gfx::SKRoundRect> result = Take();
    result->SetRectRadii(rect, *radii);
    ReturnRadii(std::move(radii));
    return result;
}

std::unique_ptr<gfx::SKRoundRect> SKRoundRectCache::GetAndSetRadii(const gfx::SKRoundRect& source) {
    std::unique_ptr<gfx::SKRoundRect> item = m_pool.TryTake();
    if (!item) return std::make_unique<gfx::SKRoundRect>(source);
    *item = source;
    return item;
}

std::unique_ptr<SKRoundRectCache::Radii> SKRoundRectCache::GetRadii() {
    std::unique_ptr<Radii> radii = m_radiiPool.TryTake();
    return radii ? std::move(radii) : std::make_unique<Radii>();
}

std::unique_ptr<SKRoundRectCache::Radii> SKRoundRectCache::GetRadii(const gfx::SKRoundRect& source) {
    std::unique_ptr<Radii> radii = GetRadii();
    *radii = source.Radii();
    return radii;
}

void SKRoundRectCache::ReturnRadii(std::unique_ptr<Radii> radii) { m_radiiPool.Put(std::move(radii)); }

} // namespace Ostrel::Maths
