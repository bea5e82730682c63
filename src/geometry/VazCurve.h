#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/CurveValues.h"
#include "geometry/Point2D.h"
#include "geometry/Vector2.h"

namespace Ostrel::Maths {
class Matrix;
}

namespace Ostrel::Paths {

class Vertex;

// Single cubic Bézier segments: as a value, the single-precision segment of the curve fitter; as a
// toolbox, double-precision operations on CurveValues (evaluation, splitting, arc length, curve time,
// intersections by fat-line clipping). All static operations are pure.
struct VazCurve {
    Vector2 Start;
    Vector2 End;
    Vector2 StartControl;
    Vector2 EndControl;

    // Curve order: start, start control, end control, end.
    std::array<Vector2, 4> ToArray() const { return {Start, StartControl, EndControl, End}; }

    using Integrand = std::function<double(double)>;
    // A pair of times: on the first segment and on the second.
    using TimePair = std::pair<double, double>;

    enum EvaluateKind { Point = 0, Tangent = 1, Normal = 2, Curvature = 3 };

    // The segment a → b. Normally P1 = a.From, P2 = b.To; reversed uses a.To and b.From. Missing handles
    // (and all handles when straight) are replaced by their vertex points. A matrix maps every point.
    static CurveValues GetValues(const Vertex& a, const Vertex& b, const Maths::Matrix* matrix = nullptr,
                                 bool straight = false, bool reversed = false);
    // De Casteljau at t: (left, right).
    static std::pair<CurveValues, CurveValues> Subdivide(const CurveValues& c, double t);
    // The piece between two times, reversed when from > to.
    static CurveValues GetPart(const CurveValues& c, double from, double to);
    static bool IsStraight(const CurveValues& c);
    // p1, p2 end points; h1, h2 handles relative to their end points.
    static bool IsStraight(Point2D p1, Point2D h1, Point2D h2, Point2D p2);
    // Point, tangent, normal or curvature (in x) at t. Throws ArgumentOutOfRangeException outside [0, 1].
    static Point2D Evaluate(const CurveValues& c, int kind, bool normalize, double t);
    static Integrand GetLengthIntegrand(const CurveValues& c);
    // Arc length between two times; the chord for straight segments.
    static double GetLength(const CurveValues& c, const Integrand* integrand = nullptr, double from = 0, double to = 1);
    // The time at arc length offset from start (forward for a positive offset); start when the segment
    // is too short. A missing start is 1 for a negative offset, else 0.
    static double GetTimeAt(const CurveValues& c, std::optional<double> start, double offset);
    // The time of a point on the segment (1e-4 tolerance), or none.
    static std::optional<double> GetTimeOf(const CurveValues& c, Point2D point);
    // Appends the times in [min, max] at which the coordinate (0 x, 1 y) equals value; returns their count
    // (−1 when every time does).
    static int SolveCubic(const CurveValues& c, int coordinate, std::vector<double>& roots, double value, double min,
                          double max);

    // Distinct intersection points of the segments of one list (each with every later one) or of two
    // lists. With firstOnly the search stops at the first pair that meets.
    static std::vector<Point2D> GetIntersections(const std::vector<CurveValues>& first,
                                                 const std::vector<CurveValues>* second = nullptr,
                                                 bool firstOnly = false);
    static void GetCurveIntersections(const CurveValues& a, const CurveValues& b, std::vector<Point2D>& locations);
    // Appends the roots of the curve against the line through p with direction d.
    static int GetCurveLineIntersections(const CurveValues& c, double px, double py, double dx, double dy,
                                         std::vector<double>& roots);
    static void AddCurveLineIntersections(const CurveValues& curve, const CurveValues& line,
                                          std::vector<Point2D>& locations, bool flip);
    static void AddLineIntersection(const CurveValues& a, const CurveValues& b, std::vector<Point2D>& locations);
    // Fat-line clipping of a against b; original1 and original2 are the whole segments the time ranges
    // refer to (original1 belongs to a unless flip). Returns the call count.
    static int AddCurveIntersections(const CurveValues& a, const CurveValues& b, const CurveValues& original1,
                                     const CurveValues& original2, std::vector<Point2D>& locations, bool flip,
                                     int recursion, int calls, double tMin, double tMax, double uMin, double uMax);
    // The two time pairs that bound the stretch where the segments lie on each other, or none.
    static std::optional<std::array<TimePair, 2>> GetOverlaps(const CurveValues& a, const CurveValues& b);
    // (top, bottom) hull of the distance curve (0, dq0), (1/3, dq1), (2/3, dq2), (1, dq3).
    static std::pair<std::vector<Point2D>, std::vector<Point2D>> GetConvexHull(double dq0, double dq1, double dq2,
                                                                               double dq3);
    static std::optional<double> ClipConvexHull(const std::vector<Point2D>& top, const std::vector<Point2D>& bottom,
                                                double dMin, double dMax);
    static std::optional<double> ClipConvexHullPart(const std::vector<Point2D>& part, bool top, double threshold);
    // Appends the point of a at t1 when both times are present and within [0, 1].
    static void AddLocation(std::vector<Point2D>& locations, const CurveValues& a, std::optional<double> t1,
                            const CurveValues& b, std::optional<double> t2);
};

} // namespace Ostrel::Paths
