#pragma once

#include "geometry/Point2D.h"

namespace Ostrel::Paths {

// One cubic segment in double precision: start P0, controls P1 and P2, end P3. The indexer reads the
// coordinates interleaved: 0 = X0, 1 = Y0, 2 = X1, 3 = Y1, 4 = X2, 5 = Y2, 6 = X3, 7 = Y3.
struct CurveValues {
    double X0 = 0, X1 = 0, X2 = 0, X3 = 0;
    double Y0 = 0, Y1 = 0, Y2 = 0, Y3 = 0;

    constexpr CurveValues() = default;
    constexpr CurveValues(Point2D p0, Point2D p1, Point2D p2, Point2D p3)
        : X0(p0.X), X1(p1.X), X2(p2.X), X3(p3.X), Y0(p0.Y), Y1(p1.Y), Y2(p2.Y), Y3(p3.Y) {}

    // Throws ArgumentOutOfRangeException for an index outside 0..7.
    double operator[](int index) const;
    double& operator[](int index);

    constexpr Point2D P0() const { return {X0, Y0}; }
    constexpr Point2D P1() const { return {X1, Y1}; }
    constexpr Point2D P2() const { return {X2, Y2}; }
    constexpr Point2D P3() const { return {X3, Y3}; }

    constexpr bool operator==(const CurveValues&) const = default;
};

} // namespace Ostrel::Paths
