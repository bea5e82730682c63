#pragma once

#include <span>
#include <vector>

#include "geometry/Vertex.h"
#include "gfx/SKPath.h"

namespace Ostrel::Maths {
class Matrix;
}

namespace Ostrel::Paths {

// Turns vertex lists into drawable paths: lines and cubics, open or closed, with per-vertex corner radii.
// Radii are lengths in the output coordinates (applied after the transform). Every call returns a new
// path owned by the caller.
class VazPathBuilder {
public:
    // A closed unit rectangle with radii goes to the (smooth) rounded-rectangle builder, other outlines with
    // radii to the corner builder, the rest to plain segments.
    static gfx::SKPath BuildSkPath(std::span<const Vertex> vertices, const Maths::Matrix& transform, bool isClosed,
                                   bool ignoreCornerRadii, gfx::SKPathFillType fillType, bool smoothCorners);
    // Any vertex with a radius above 0.
    static bool HasCornerRadius(std::span<const Vertex> vertices);
    // Exactly four Straight vertices at (0, 0), (1, 0), (1, 1), (0, 1) in this order.
    static bool IsNormalizedRect(std::span<const Vertex> vertices);
    // The rectangle builders reset the path, so the result has the default Winding fill type.
    static gfx::SKPath BuildRoundedRectangleSkPath(std::span<const Vertex> vertices, const Maths::Matrix& transform,
                                                   gfx::SKPathFillType fillType, bool smoothCorners);
    static gfx::SKPath BuildSkPathWithoutCornerRadii(std::span<const Vertex> vertices, const Maths::Matrix& transform,
                                                     bool isClosed, gfx::SKPathFillType fillType);
    // Appends the segment a → b (a line when neither handle exists).
    static void BuildSegmentsWithoutCornerRadii(gfx::SKPath& path, const Vertex& a, const Vertex& b,
                                                const Maths::Matrix& transform);
    static gfx::SKPath BuildSkPathWithCornerRadii(std::span<const Vertex> vertices, const Maths::Matrix& transform,
                                                  bool isClosed, gfx::SKPathFillType fillType);
    // Transformed vertices with the radii that can be drawn: none at open ends and smooth points, and
    // limited together so that no two roundings overlap on a segment (each limited radius minus 0.1).
    static std::vector<Vertex> NormalizeCornerRadiiAndTransform(std::span<const Vertex> vertices,
                                                                const Maths::Matrix& transform, bool isClosed);
    // Where the outline starts: vertex 0, or where the rounding of corner 0 ends on its outgoing segment.
    static Vector2 FindStartPoint(bool isClosed, std::span<const Vertex> vertices);
    // Draws from the current point to where the rounding of curr ends on curr → next.
    static void BuildSegmentWithCornerRadii(gfx::SKPath& path, const Vertex& prev, const Vertex& curr,
                                            const Vertex& next);
};

} // namespace Ostrel::Paths
