// The small enumerations of the path model.
#pragma once

#include <cstdint>

#include "platform/base/EnumFlags.h"

namespace gfx {

// What a path element does. Points per verb: Move 1, Line 1, Quad 2, Conic 2, Cubic 3, Close 0.
enum class SKPathVerb : uint8_t { Move, Line, Quad, Conic, Cubic, Close, Done };

enum class SKPathFillType : uint8_t { Winding, EvenOdd, InverseWinding, InverseEvenOdd };

// Clockwise on screen (y pointing down).
enum class SKPathDirection : uint8_t { Clockwise, CounterClockwise };

// How AddPath joins the added path: Append starts new contours; Extend continues the current contour
// with a line to the added path's first point instead of its first move.
enum class SKPathAddMode : uint8_t { Append, Extend };

enum class SKPathArcSize : uint8_t { Small, Large };

// Which kinds of curve segment a path holds (bit flags).
enum class SKPathSegmentMask : uint8_t { None = 0, Line = 1, Quad = 2, Conic = 4, Cubic = 8 };

OSTREL_ENUM_FLAGS(SKPathSegmentMask)
// True when any bit of `flag` is set in `mask`.
constexpr bool HasFlag(SKPathSegmentMask mask, SKPathSegmentMask flag) {
    return (mask & flag) != SKPathSegmentMask::None;
}

constexpr bool IsInverse(SKPathFillType f) {
    return f == SKPathFillType::InverseWinding || f == SKPathFillType::InverseEvenOdd;
}
constexpr bool IsEvenOdd(SKPathFillType f) {
    return f == SKPathFillType::EvenOdd || f == SKPathFillType::InverseEvenOdd;
}

// Number of points a verb adds to a path.
constexpr int PointsInVerb(SKPathVerb v) {
    switch (v) {
        case SKPathVerb::Move:
        case SKPathVerb::Line: return 1;
        case SKPathVerb::Quad:
        case SKPathVerb::Conic: return 2;
        case SKPathVerb::Cubic: return 3;
        default: return 0;
    }
}

} // namespace gfx
