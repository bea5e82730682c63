#pragma once

#include <cstdint>
#include <vector>

namespace gfx::pathops {

// Double-precision geometry the boolean engine works on, independent of SKPath so that the
// engine can be driven (and tested) without the public path type.
struct OpPoint {
    double x = 0;
    double y = 0;
    bool operator==(const OpPoint&) const = default;
};

enum class OpVerb : uint8_t { Line, Quad, Conic, Cubic };

struct OpSegment {
    OpVerb verb = OpVerb::Line;
    OpPoint pts[4] = {};
    double weight = 1; // conics only

    // Index of the end point in pts.
    int Last() const { return verb == OpVerb::Line ? 1 : verb == OpVerb::Cubic ? 3 : 2; }
    const OpPoint& Start() const { return pts[0]; }
    const OpPoint& End() const { return pts[Last()]; }
};

// A contour is always read as closed: an open one is closed by a straight line for filling.
struct OpContour {
    std::vector<OpSegment> segments;
};

enum class OpFill : uint8_t { Winding, EvenOdd };

struct OpShape {
    std::vector<OpContour> contours;
    OpFill fill = OpFill::Winding;
    bool inverse = false;
};

// Which operand regions the result keeps.
enum class OpKind : uint8_t { Difference, Intersect, Union, Xor, ReverseDifference };

} // namespace gfx::pathops
