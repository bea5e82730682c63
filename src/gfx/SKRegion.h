#pragma once

#include "gfx/SKRectI.h"

#include <cstdint>
#include <vector>

namespace gfx {

class SKPath;

// A set of whole pixels, kept as horizontal bands of spans. Made from rectangles or by
// non-antialiased scan conversion of a path: a pixel belongs to the region when its centre lies
// inside the path under the path's fill type.
class SKRegion {
public:
    SKRegion() = default;
    explicit SKRegion(const SKRectI& rect);
    // The path's pixels, clipped to its own rounded-out bounds.
    explicit SKRegion(const SKPath& path);

    bool IsEmpty() const { return m_bands.empty(); }
    // The region is one rectangle (and not empty).
    bool IsRect() const;
    // The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    SKRectI Bounds() const { return m_bounds; }

    void SetEmpty();
    // Returns whether the region is not empty afterwards.
    bool SetRect(const SKRectI& rect);
    // The path's pixels that also lie in clip. A path with a non-finite point gives the empty
    // region. Returns whether the region is not empty afterwards. Cost: one pass per pixel row of
    // the clip's bounds that the path (or, for an inverse fill type, the clip) covers.
    bool SetPath(const SKPath& path, const SKRegion& clip);
    bool SetPath(const SKPath& path);

    // Whether pixel (x, y) belongs to the region.
    bool Contains(int32_t x, int32_t y) const;
    // Whether any pixel of rect belongs to the region (false for an empty rect).
    bool Intersects(const SKRectI& rect) const;

private:
    struct Band {
        int32_t top, bottom;
        std::vector<int32_t> xs; // sorted, disjoint [x0, x1) pairs
    };

    void UpdateBounds();
    static std::vector<Band> IntersectBands(const std::vector<Band>& a, const std::vector<Band>& b);

    std::vector<Band> m_bands;
    SKRectI m_bounds;
};

} // namespace gfx
