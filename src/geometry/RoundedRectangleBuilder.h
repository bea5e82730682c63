#pragma once

#include <span>

#include "geometry/Vector2.h"
#include "gfx/Forward.h"

namespace Ostrel::Paths {

// Outline of a rectangle with four independent plain rounded corners (one cubic per corner), clockwise
// from the top edge. Radii are top-left, top-right, bottom-right, bottom-left.
class RoundedRectangleBuilder {
public:
    // corners: top-left, top-right, bottom-right (bottom-left unread). The rectangle is built at the
    // origin with the corners' side lengths and turned about its centre by the angle of the top edge;
    // it is not moved to the first corner.
    static void Build(gfx::SKPath& path, std::span<const Vector2> corners, std::span<const float> radii);
    // Resets the path (fill type back to Winding) and draws (0, 0)–(w, h) with the radii limited so that no
    // side carries more rounding than its length.
    static void Build(gfx::SKPath& path, std::span<const float> radii, float w, float h);

    // Handle length of a plain corner of radius r: r·0.5 + (r / 60)·π.
    static float GetRoundRadius(float r);
    // Each draws one edge ending with the rounding of the corner that ends it (clockwise); a radius
    // below the smallest positive float gives a sharp corner.
    static void BuildTop(gfx::SKPath& path, float w, float h, float r);
    static void BuildRight(gfx::SKPath& path, float w, float h, float r);
    static void BuildBottom(gfx::SKPath& path, float w, float h, float r);
    static void BuildLeft(gfx::SKPath& path, float w, float h, float r);

    // The smallest positive float: radii below it are absent.
    static constexpr float MinRadius = 1.4e-45f;
};

} // namespace Ostrel::Paths
