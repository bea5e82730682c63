#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "geometry/Vector2.h"

namespace Ostrel::Paths {

// A double-precision point or vector with the tolerant predicates of the curve code.
struct Point2D {
    double X = 0;
    double Y = 0;

    constexpr Point2D() = default;
    constexpr Point2D(double x, double y) : X(x), Y(y) {}

    // The point as a single-precision vector.
    Vector2 GetVector2() const;

    // Equal when both coordinates differ by less than 1e-10.
    bool Equals(const Point2D& other) const;
    bool operator==(const Point2D& other) const { return Equals(other); }
    // Exclusive or of the coordinate hashes; points equal within the tolerance may hash differently.
    std::size_t GetHashCode() const;
    // "(X, Y)".
    std::string ToString() const;

    constexpr Point2D operator+(Point2D o) const { return {X + o.X, Y + o.Y}; }
    constexpr Point2D operator-(Point2D o) const { return {X - o.X, Y - o.Y}; }

    static constexpr double Dot(Point2D a, Point2D b) { return a.X * b.X + a.Y * b.Y; }

    // Intersection of two lines p1 + s·d1 and p2 + s·d2. Unless asVector, d1 and d2 are end points.
    // Unless isInfinite, both parameters must lie within [0, 1] (1e-10 tolerance). None when parallel.
    static std::optional<Point2D> LineIntersect(Point2D p1, Point2D d1, Point2D p2, Point2D d2, bool asVector,
                                                bool isInfinite);
    // Whether the two vectors are parallel (relative tolerance 1e-8).
    static bool IsCollinear(Point2D a, Point2D b);
    // Signed distance of q from the line through p with direction v (an end point unless asVector).
    static double GetSignedDistanceToLine(double px, double py, double vx, double vy, double qx, double qy,
                                          bool asVector);
    static double GetSignedDistanceToLine(Point2D p, Point2D v, Point2D q, bool asVector);
    // Euclidean distance, rounded to single precision.
    static double Distance(Point2D a, Point2D b);
    // Equal within 1e-10, or closer than tolerance.
    static bool IsClose(Point2D a, Point2D b, double tolerance);
};

} // namespace Ostrel::Paths
