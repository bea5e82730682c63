#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "geometry/Vector2.h"
#include "gfx/SKSize.h"

namespace Ostrel::Maths {

// Operations on Vector2 points and directions, single precision. "Line a–b" is the infinite line through
// a and b, "segment a–b" the part between them.
class Vector2Extensions {
public:
    static constexpr Vector2 LeftDirection{-1, 0};
    static constexpr Vector2 RightDirection{1, 0};
    static constexpr Vector2 UpDirection{0, -1};
    static constexpr Vector2 DownDirection{0, 1}; // the y axis points down

    static gfx::SKSize ToSKSize(Vector2 v) { return {v.X, v.Y}; }

    // The crossing of the segments a–b and c–d; none when they are parallel or miss. A crossing exactly at
    // b or at d is not reported.
    static std::optional<Vector2> LineIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    // True and the point where the line a–b (extended both ways) meets the segment c–d, each coordinate
    // rounded to two decimals; false and (0, 0) when they are parallel or the line misses the segment.
    static bool VectorWithLineIntersect(Vector2& result, Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    // The mean of the points; (0, 0) for none.
    static Vector2 Avg(std::span<const Vector2> points);
    // The foot of the perpendicular from p onto the line a–b (p itself when an axis-aligned line passes
    // through it within 0.0001).
    static Vector2 NearestPointOnLine(Vector2 a, Vector2 b, Vector2 p);
    // The nearest point to p on the segment a–b (withEnd set) or on the ray from a through b (clear).
    static Vector2 NearestPointOnFiniteLine(bool withEnd, Vector2 a, Vector2 b, Vector2 p);
    // b when withEnd is set and p lies beyond b in the segment's quadrant direction, a when p lies before
    // a, otherwise p.
    static Vector2 CheckEdgeValues(bool withEnd, Vector2 a, Vector2 b, Vector2 p);
    // Both coordinates within 1 of each other.
    static bool AlmostEquals(Vector2 u, Vector2 v);
    // v scaled to unit length, or (0, 0) when its length is below 1e-10.
    static Vector2 Normalize(Vector2 v);
    // v scaled to the given length, or (0, 0) when its length is not above 1e-5.
    static Vector2 Normalize(Vector2 v, float length);
    // The projection of p onto the line a–b; NaN when a = b.
    static Vector2 PointProjection(Vector2 a, Vector2 b, Vector2 p);
    // The point at `distance` from a toward b; NaN when a = b.
    static Vector2 GetPointByDistance(Vector2 a, Vector2 b, float distance);
    // "X,Y", each the shortest invariant text.
    static std::string VectorToString(Vector2 v);
    // The inverse of VectorToString: (0, 0) unless the text has exactly two comma-separated parts; a part
    // that is not a number gives 0 for that coordinate.
    static Vector2 ToVector2(std::string_view text);
    // A position in a w × h box pulled toward the centre c along the longer side, mapping the box onto a square.
    static Vector2 GetPosOnCenteredSquare(float width, float height, Vector2 position, Vector2 centre);
};

} // namespace Ostrel::Maths
