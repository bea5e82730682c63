#pragma once

#include <array>
#include <memory>

#include "geometry/SKCacheBase.h"
#include "gfx/SKPoint.h"
#include "gfx/SKRoundRect.h"

namespace Ostrel::Maths {

// Pools of rounded rectangles and of radius arrays (x and y radius per corner: upper-left, upper-right,
// lower-right, lower-left), so that drawing reuses them instead of allocating per layer per frame.
// Safe from any thread; each object handed out belongs to its taker until returned.
class SKRoundRectCache : public SKCacheBase<SKRoundRectCache, gfx::SKRoundRect> {
public:
    using Radii = std::array<gfx::SKPoint, 4>;

    // A pooled rounded rectangle that goes back to the pool when the lease ends, also when drawing fails.
    class Lease {
    public:
        explicit Lease(std::unique_ptr<gfx::SKRoundRect> item) : m_item(std::move(item)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (m_item) Instance().Return(std::move(m_item));
        }
        const gfx::SKRoundRect& operator*() const { return *m_item; }
        const gfx::SKRoundRect* operator->() const { return m_item.get(); }

    private:
        std::unique_ptr<gfx::SKRoundRect> m_item;
    };

    // GetAndSetRadii under a lease.
    static Lease Rent(const gfx::SKRect& rect, float topLeft, float topRight, float bottomRight, float bottomLeft) {
        return Lease(Instance().GetAndSetRadii(rect, topLeft, topRight, bottomRight, bottomLeft));
    }

    // A pooled rounded rectangle set to the rectangle with the radii limited by CornerRadiusResolver for
    // its width and height (each corner circular).
    std::unique_ptr<gfx::SKRoundRect> GetAndSetRadii(const gfx::SKRect& rect, float topLeft, float topRight,
                                                     float bottomRight, float bottomLeft);
    // A pooled rounded rectangle set to the same rectangle and radii as the source.
    std::unique_ptr<gfx::SKRoundRect> GetAndSetRadii(const gfx::SKRoundRect& source);
    // A radius array from the array pool (contents unspecified), or a new zeroed one.
    std::unique_ptr<Radii> GetRadii();
    // A radius array filled with the four corner radii of the rounded rectangle.
    std::unique_ptr<Radii> GetRadii(const gfx::SKRoundRect& source);
    // Puts a radius array back.
    void ReturnRadii(std::unique_ptr<Radii> radii);

private:
    friend class SKCacheBase<SKRoundRectCache, gfx::SKRoundRect>;
    SKRoundRectCache() = default;

    std::unique_ptr<gfx::SKRoundRect> Take();

    ObjectPool<Radii> m_radiiPool;
};

} // namespace Ostrel::Maths
