#include "geometry/VazCurve.h"

#include <algorithm>
#include <cmath>

#include "geometry/MathCore.h"
#include "geometry/Matrix.h"
#include "geometry/Vertex.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Paths {

namespace {

constexpr double Epsilon = 1e-10;
constexpr double GeometricEpsilon = 1e-4;
constexpr double FatLineEpsilon = 1e-6;

Vector2 Map(const Maths::Matrix* m, Vector2 p) {
    if (!m) return p;
    return m->MapPoint(p);
}

Point2D ToPoint(Vector2 v) { return {v.X, v.Y}; }

int IntegrationPoints(double a, double b) {
    return std::clamp(static_cast<int>(std::ceil(std::abs(b - a) * 32)), 2, 16);
}

double LineDistance(Point2D p, Point2D v, double x, double y) {
    return std::abs(Point2D::GetSignedDistanceToLine(p.X, p.Y, v.X, v.Y, x, y, true));
}

} // namespace

CurveValues VazCurve::GetValues(const Vertex& a, const Vertex& b, const Maths::Matrix* matrix, bool straight,
                                bool reversed) {
    Vector2 p0 = Map(matrix, a.Point());
    Vector2 p3 = Map(matrix, b.Point());
    Vector2 p1 = p0;
    Vector2 p2 = p3;
    if (!straight) {
        if (reversed) {
            p1 = Map(matrix, a.HasTo() ? a.To() : a.Point());
            p2 = Map(matrix, b.HasFrom() ? b.From() : b.Point());
        } else {
            p1 = Map(matrix, a.FromOrPoint());
            p2 = Map(matrix, b.ToOrPoint());
        }
    }
    return CurveValues(ToPoint(p0), ToPoint(p1), ToPoint(p2), ToPoint(p3));
}

std::pair<CurveValues, CurveValues> VazCurve::Subdivide(const CurveValues& c, double t) {
    double u = 1 - t;
    double x4 = u * c.X0 + t * c.X1, y4 = u * c.Y0 + t * c.Y1;
    double x5 = u * c.X1 + t * c.X2, y5 = u * c.Y1 + t * c.Y2;
    double x6 = u * c.X2 + t * c.X3, y6 = u * c.Y2 + t * c.Y3;
    double x7 = u * x4 + t * x5, y7 = u * y4 + t * y5;
    double x8 = u * x5 + t * x6, y8 = u * y5 + t * y6;
    double x9 = u * x7 + t * x8, y9 = u * y7 + t * y8;
    return {CurveValues({c.X0, c.Y0}, {x4, y4}, {x7, y7}, {x9, y9}),
            CurveValues({x9, y9}, {x8, y8}, {x6, y6}, {c.X3, c.Y3})};
}

CurveValues VazCurve::GetPart(const CurveValues& c, double from, double to) {
    double lo = std::min(from, to);
    double hi = std::max(from, to);
    CurveValues part = c;
    if (lo > 0) part = Subdivide(part, lo).second;
    if (hi < 1) part = Subdivide(part, (hi - lo) / (1 - lo)).first;
    if (from > to) part = CurveValues(part.P3(), part.P2(), part.P1(), part.P0());
    return part;
}

bool VazCurve::IsStraight(Point2D p1, Point2D h1, Point2D h2, Point2D p2) {
    auto isZero = [](Point2D v) { return std::abs(v.X) < Epsilon && std::abs(v.Y) < Epsilon; };
    if (isZero(h1) && isZero(h2)) return true;
    Point2D chord = p2 - p1;
    if (isZero(chord)) return false;
    if (!Point2D::IsCollinear(h1, chord) || !Point2D::IsCollinear(h2, chord)) return false;
    Point2D q1 = p1 + h1;
    Point2D q2 = p2 + h2;
    if (std::abs(Point2D::GetSignedDistanceToLine(p1, p2, q1, false)) >= GeometricEpsilon ||
        std::abs(Point2D::GetSignedDistanceToLine(p1, p2, q2, false)) >= GeometricEpsilon)
        return false;
    double d = Point2D::Dot(chord, chord);
    double s1 = Point2D::Dot(chord, h1) / d;
    double s2 = Point2D::Dot(chord, h2) / d;
    return s1 >= 0 && s1 <= 1 && s2 <= 0 && s2 >= -1;
}

bool VazCurve::IsStraight(const CurveValues& c) { return IsStraight(c.P0(), c.P1() - c.P0(), c.P2() - c.P3(), c.P3()); }

Point2D VazCurve::Evaluate(const CurveValues& curve, int kind, bool normalize, double t) {
    if (!(t >= 0 && t <= 1)) throw ArgumentOutOfRangeException("t", "t must be between 0 and 1");
    CurveValues c = curve;
    if (std::abs(c.X1 - c.X0) < Epsilon && std::abs(c.Y1 - c.Y0) < Epsilon) {
        c.X1 = c.X0;
        c.Y1 = c.Y0;
    }
    if (std::abs(c.X2 - c.X3) < Epsilon && std::abs(c.Y2 - c.Y3) < Epsilon) {
        c.X2 = c.X3;
        c.Y2 = c.Y3;
    }
    double cx = 3 * (c.X1 - c.X0), bx = 3 * (c.X2 - c.X1) - cx, ax = c.X3 - c.X0 - cx - bx;
    double cy = 3 * (c.Y1 - c.Y0), by = 3 * (c.Y2 - c.Y1) - cy, ay = c.Y3 - c.Y0 - cy - by;
    if (kind == Point) {
        if (std::abs(t) < Epsilon) return c.P0();
        if (std::abs(t - 1) < Epsilon) return c.P3();
        return {((ax * t + bx) * t + cx) * t + c.X0, ((ay * t + by) * t + cy) * t + c.Y0};
    }
    double x, y;
    if (t < 1e-5) {
        x = cx;
        y = cy;
    } else if (t > 0.99999) {
        x = 3 * (c.X3 - c.X2);
        y = 3 * (c.Y3 - c.Y2);
    } else {
        x = (3 * ax * t + 2 * bx) * t + cx;
        y = (3 * ay * t + 2 * by) * t + cy;
    }
    if (normalize) {
        if (x == 0 && y == 0 && (t < 1e-5 || t > 0.99999)) {
            x = c.X2 - c.X1;
            y = c.Y2 - c.Y1;
        }
        double length = std::sqrt(x * x + y * y);
        if (length > Epsilon) {
            x /= length;
            y /= length;
        }
    }
    if (kind == Tangent) return {x, y};
    if (kind == Normal) return {y, -x};
    double x2 = 6 * ax * t + 2 * bx;
    double y2 = 6 * ay * t + 2 * by;
    double d = std::pow(x * x + y * y, 1.5);
    return {std::abs(d) < Epsilon ? 0.0 : (x * y2 - y * x2) / d, 0.0};
}

VazCurve::Integrand VazCurve::GetLengthIntegrand(const CurveValues& c) {
    double ax = 9 * (c.X1 - c.X2) + 3 * (c.X3 - c.X0), bx = 6 * (c.X0 + c.X2) - 12 * c.X1, cx = 3 * (c.X1 - c.X0);
    double ay = 9 * (c.Y1 - c.Y2) + 3 * (c.Y3 - c.Y0), by = 6 * (c.Y0 + c.Y2) - 12 * c.Y1, cy = 3 * (c.Y1 - c.Y0);
    return [=](double t) {
        double dx = (ax * t + bx) * t + cx;
        double dy = (ay * t + by) * t + cy;
        return std::sqrt(dx * dx + dy * dy);
    };
}

double VazCurve::GetLength(const CurveValues& c, const Integrand* integrand, double from, double to) {
    if (IsStraight(c)) {
        CurveValues piece = c;
        if (to < 1) {
            piece = Subdivide(piece, to).first;
            from /= to;
        }
        if (from > 0) piece = Subdivide(piece, from).second;
        double dx = piece.X3 - piece.X0;
        double dy = piece.Y3 - piece.Y0;
        return std::sqrt(dx * dx + dy * dy);
    }
    Integrand own;
    if (!integrand) {
        own = GetLengthIntegrand(c);
        integrand = &own;
    }
    return Maths::MathCore::Integrate(*integrand, IntegrationPoints(from, to), from, to);
}

double VazCurve::GetTimeAt(const CurveValues& c, std::optional<double> startTime, double offset) {
    double start = startTime ? *startTime : (offset < 0 ? 1.0 : 0.0);
    if (std::abs(offset) < Epsilon) return start;
    bool forward = offset > 0;
    double a = forward ? start : 0;
    double b = forward ? 1 : start;
    Integrand ds = GetLengthIntegrand(c);
    double rangeLength = GetLength(c, &ds, a, b);
    double diff = std::abs(offset) - rangeLength;
    if (std::abs(diff) < Epsilon) return forward ? b : a;
    if (diff > Epsilon) return start;
    double guess = offset / rangeLength;
    double length = 0;
    double previous = start;
    auto f = [&](double t) {
        length += Maths::MathCore::Integrate(ds, IntegrationPoints(previous, t), previous, t);
        previous = t;
        return length - offset;
    };
    return Maths::MathCore::FindRoot(f, ds, 32, start + guess, a, b, Epsilon);
}

int VazCurve::SolveCubic(const CurveValues& c, int coordinate, std::vector<double>& roots, double value, double min,
                         double max) {
    double k0 = coordinate == 0 ? c.X0 : c.Y0;
    double k1 = coordinate == 0 ? c.X1 : c.Y1;
    double k2 = coordinate == 0 ? c.X2 : c.Y2;
    double k3 = coordinate == 0 ? c.X3 : c.Y3;
    if ((k0 > value && k1 > value && k2 > value && k3 > value) ||
        (k0 < value && k1 < value && k2 < value && k3 < value))
        return 0;
    double cc = 3 * (k1 - k0);
    double bb = 3 * (k2 - k1) - cc;
    double aa = k3 - k0 - cc - bb;
    return Maths::MathCore::SolveCubic(roots, aa, bb, cc, k0 - value, min, max);
}

std::optional<double> VazCurve::GetTimeOf(const CurveValues& c, Point2D point) {
    Point2D p0 = c.P0();
    Point2D p3 = c.P3();
    bool nearStart = Point2D::IsClose(point, p0, GeometricEpsilon);
    bool nearEnd = Point2D::IsClose(point, p3, GeometricEpsilon);
    if (!nearStart && !nearEnd) {
        for (int coordinate = 0; coordinate < 2; ++coordinate) {
            std::vector<double> roots;
            int count = SolveCubic(c, coordinate, roots, coordinate == 0 ? point.X : point.Y, 0, 1);
            for (int i = 0; i < count; ++i) {
                double u = roots[i];
                if (Point2D::IsClose(point, Evaluate(c, Point, false, u), GeometricEpsilon)) return u;
            }
        }
    }
    if (nearStart) return 0.0;
    if (nearEnd) return 1.0;
    return std::nullopt;
}

int VazCurve::GetCurveLineIntersections(const CurveValues& c, double px, double py, double dx, double dy,
                                        std::vector<double>& roots) {
    if (std::abs(dx) < Epsilon && std::abs(dy) < Epsilon) {
        auto t = GetTimeOf(c, {px, py});
        if (!t) return 0;
        roots.push_back(*t);
        return 1;
    }
    double angle = std::atan2(-dy, dx);
    double sin = std::sin(angle);
    double cos = std::cos(angle);
    CurveValues rotated;
    for (int i = 0; i < 8; i += 2) {
        double x = c[i] - px;
        double y = c[i + 1] - py;
        rotated[i] = x * cos - y * sin;
        rotated[i + 1] = x * sin + y * cos;
    }
    return SolveCubic(rotated, 1, roots, 0, 0, 1);
}

void VazCurve::AddLocation(std::vector<Point2D>& locations, const CurveValues& a, std::optional<double> t1,
                           const CurveValues&, std::optional<double> t2) {
    if (t1 && t2 && *t1 >= 0 && *t1 <= 1 && *t2 >= 0 && *t2 <= 1) locations.push_back(Evaluate(a, Point, false, *t1));
}

void VazCurve::AddLineIntersection(const CurveValues& a, const CurveValues& b, std::vector<Point2D>& locations) {
    if (auto p = Point2D::LineIntersect(a.P0(), a.P3(), b.P0(), b.P3(), false, false)) locations.push_back(*p);
}

void VazCurve::AddCurveLineIntersections(const CurveValues& curve, const CurveValues& line,
                                         std::vector<Point2D>& locations, bool flip) {
    std::vector<double> roots;
    int count = GetCurveLineIntersections(curve, line.X0, line.Y0, line.X3 - line.X0, line.Y3 - line.Y0, roots);
    for (int i = 0; i < count; ++i) {
        double tc = roots[i];
        auto tl = GetTimeOf(line, Evaluate(curve, Point, false, tc));
        if (!tl) continue;
        if (flip)
            AddLocation(locations, line, tl, curve, tc);
        else
            AddLocation(locations, curve, tc, line, tl);
    }
}

std::pair<std::vector<Point2D>, std::vector<Point2D>> VazCurve::GetConvexHull(double dq0, double dq1, double dq2,
                                                                              double dq3) {
    Point2D p0(0, dq0), p1(1.0 / 3, dq1), p2(2.0 / 3, dq2), p3(1, dq3);
    double dist1 = dq1 - (2 * dq0 + dq3) / 3;
    double dist2 = dq2 - (dq0 + 2 * dq3) / 3;
    std::vector<Point2D> top, bottom;
    if (dist1 * dist2 < 0) {
        top = {p0, p1, p3};
        bottom = {p0, p2, p3};
    } else {
        double ratio = dist1 / dist2;
        if (ratio >= 2)
            top = {p0, p1, p3};
        else if (ratio <= 0.5)
            top = {p0, p2, p3};
        else
            top = {p0, p1, p2, p3};
        bottom = {p0, p3};
    }
    if (dist1 < 0 || (std::abs(dist1) < Epsilon && dist2 < 0)) return {bottom, top};
    return {top, bottom};
}

std::optional<double> VazCurve::ClipConvexHull(const std::vector<Point2D>& top, const std::vector<Point2D>& bottom,
                                               double dMin, double dMax) {
    if (top[0].Y < dMin) return ClipConvexHullPart(top, true, dMin);
    if (bottom[0].Y > dMax) return ClipConvexHullPart(bottom, false, dMax);
    return top[0].X;
}

std::optional<double> VazCurve::ClipConvexHullPart(const std::vector<Point2D>& part, bool top, double threshold) {
    double px = part[0].X;
    double py = part[0].Y;
    for (size_t i = 1; i < part.size(); ++i) {
        double qx = part[i].X;
        double qy = part[i].Y;
        if (top ? qy >= threshold : qy <= threshold)
            return qy == threshold ? qx : px + (threshold - py) * (qx - px) / (qy - py);
        px = qx;
        py = qy;
    }
    return std::nullopt;
}

int VazCurve::AddCurveIntersections(const CurveValues& v1, const CurveValues& v2, const CurveValues& c1,
                                    const CurveValues& c2, std::vector<Point2D>& locations, bool flip, int recursion,
                                    int calls, double tMin, double tMax, double uMin, double uMax) {
    if (++calls >= 4096 || ++recursion >= 40) return calls;
    Point2D q0 = v2.P0();
    Point2D q3 = v2.P3();
    auto distance = [&](double x, double y) {
        return Point2D::GetSignedDistanceToLine(q0.X, q0.Y, q3.X, q3.Y, x, y, false);
    };
    double d1 = distance(v2.X1, v2.Y1);
    double d2 = distance(v2.X2, v2.Y2);
    double factor = d1 * d2 > 0 ? 3.0 / 4 : 4.0 / 9;
    double dMin = factor * std::min({0.0, d1, d2});
    double dMax = factor * std::max({0.0, d1, d2});
    double dp0 = distance(v1.X0, v1.Y0);
    double dp1 = distance(v1.X1, v1.Y1);
    double dp2 = distance(v1.X2, v1.Y2);
    double dp3 = distance(v1.X3, v1.Y3);
    if (d1 == 0 && d2 == 0 && dp0 == 0 && dp1 == 0 && dp2 == 0 && dp3 == 0) return calls;
    auto [top, bottom] = GetConvexHull(dp0, dp1, dp2, dp3);
    auto tMinClip = ClipConvexHull(top, bottom, dMin, dMax);
    if (!tMinClip) return calls;
    std::reverse(top.begin(), top.end());
    std::reverse(bottom.begin(), bottom.end());
    auto tMaxClip = ClipConvexHull(top, bottom, dMin, dMax);
    if (!tMaxClip) return calls;
    double tMinNew = tMin + (tMax - tMin) * *tMinClip;
    double tMaxNew = tMin + (tMax - tMin) * *tMaxClip;
    if (std::max(uMax - uMin, tMaxNew - tMinNew) < FatLineEpsilon) {
        double t = (tMinNew + tMaxNew) / 2;
        double u = (uMin + uMax) / 2;
        if (flip)
            AddLocation(locations, c2, u, c1, t);
        else
            AddLocation(locations, c1, t, c2, u);
        return calls;
    }
    CurveValues part = GetPart(v1, *tMinClip, *tMaxClip);
    double uDiff = uMax - uMin;
    if (*tMaxClip - *tMinClip > 0.8) {
        if (tMaxNew - tMinNew > uDiff) {
            auto [left, right] = Subdivide(part, 0.5);
            double t = (tMinNew + tMaxNew) / 2;
            calls = AddCurveIntersections(v2, left, c2, c1, locations, !flip, recursion, calls, uMin, uMax, tMinNew, t);
            calls =
                AddCurveIntersections(v2, right, c2, c1, locations, !flip, recursion, calls, uMin, uMax, t, tMaxNew);
        } else {
            auto [left, right] = Subdivide(v2, 0.5);
            double u = (uMin + uMax) / 2;
            calls = AddCurveIntersections(left, part, c2, c1, locations, !flip, recursion, calls, uMin, u, tMinNew,
                                          tMaxNew);
            calls = AddCurveIntersections(right, part, c2, c1, locations, !flip, recursion, calls, u, uMax, tMinNew,
                                          tMaxNew);
        }
    } else if (uDiff >= FatLineEpsilon) {
        calls =
            AddCurveIntersections(v2, part, c2, c1, locations, !flip, recursion, calls, uMin, uMax, tMinNew, tMaxNew);
    } else {
        calls =
            AddCurveIntersections(part, v2, c1, c2, locations, flip, recursion, calls, tMinNew, tMaxNew, uMin, uMax);
    }
    return calls;
}

std::optional<std::array<VazCurve::TimePair, 2>> VazCurve::GetOverlaps(const CurveValues& v1, const CurveValues& v2) {
    auto chordSquared = [](const CurveValues& c) {
        double x = c.X3 - c.X0, y = c.Y3 - c.Y0;
        return x * x + y * y;
    };
    bool straight1 = IsStraight(v1);
    bool straight2 = IsStraight(v2);
    bool straightBoth = straight1 && straight2;
    bool flip = chordSquared(v1) < chordSquared(v2);
    const CurveValues& l1 = flip ? v2 : v1;
    const CurveValues& l2 = flip ? v1 : v2;
    Point2D p = l1.P0();
    Point2D v = l1.P3() - p;
    if (LineDistance(p, v, l2.X0, l2.Y0) < GeometricEpsilon && LineDistance(p, v, l2.X3, l2.Y3) < GeometricEpsilon) {
        if (!straightBoth && LineDistance(p, v, l1.X1, l1.Y1) < GeometricEpsilon &&
            LineDistance(p, v, l1.X2, l1.Y2) < GeometricEpsilon &&
            LineDistance(p, v, l2.X1, l2.Y1) < GeometricEpsilon &&
            LineDistance(p, v, l2.X2, l2.Y2) < GeometricEpsilon) {
            straight1 = straight2 = straightBoth = true;
        }
    } else if (straightBoth) {
        return std::nullopt;
    }
    if (straight1 != straight2) return std::nullopt;

    // The shared stretch is bounded by the end points of either segment that lie on the other one.
    const CurveValues* curves[2] = {&v1, &v2};
    std::vector<TimePair> pairs;
    for (int i = 0; i < 4 && pairs.size() < 2; ++i) {
        int i1 = i & 1;
        int i2 = i1 ^ 1;
        int t1 = i >> 1;
        const CurveValues& other = *curves[i2];
        auto t2 = GetTimeOf(*curves[i1], t1 ? other.P3() : other.P0());
        if (t2) {
            TimePair pair = i1 ? TimePair(t1, *t2) : TimePair(*t2, t1);
            if (pairs.empty() ||
                (std::abs(pair.first - pairs[0].first) > Epsilon && std::abs(pair.second - pairs[0].second) > Epsilon))
                pairs.push_back(pair);
        }
        if (i > 2 && pairs.empty()) break;
    }
    if (pairs.size() != 2) return std::nullopt;
    if (!straightBoth) {
        CurveValues o1 = GetPart(v1, pairs[0].first, pairs[1].first);
        CurveValues o2 = GetPart(v2, pairs[0].second, pairs[1].second);
        if (std::abs(o2.X1 - o1.X1) > GeometricEpsilon || std::abs(o2.Y1 - o1.Y1) > GeometricEpsilon ||
            std::abs(o2.X2 - o1.X2) > GeometricEpsilon || std::abs(o2.Y2 - o1.Y2) > GeometricEpsilon)
            return std::nullopt;
    }
    return std::array<TimePair, 2>{pairs[0], pairs[1]};
}

void VazCurve::GetCurveIntersections(const CurveValues& a, const CurveValues& b, std::vector<Point2D>& locations) {
    double aMinX = std::min({a.X0, a.X1, a.X2, a.X3}), aMaxX = std::max({a.X0, a.X1, a.X2, a.X3});
    double aMinY = std::min({a.Y0, a.Y1, a.Y2, a.Y3}), aMaxY = std::max({a.Y0, a.Y1, a.Y2, a.Y3});
    double bMinX = std::min({b.X0, b.X1, b.X2, b.X3}), bMaxX = std::max({b.X0, b.X1, b.X2, b.X3});
    double bMinY = std::min({b.Y0, b.Y1, b.Y2, b.Y3}), bMaxY = std::max({b.Y0, b.Y1, b.Y2, b.Y3});
    if (!(aMaxX + Epsilon > bMinX && aMinX - Epsilon < bMaxX && aMaxY + Epsilon > bMinY && aMinY - Epsilon < bMaxY))
        return;
    if (auto overlaps = GetOverlaps(a, b)) {
        for (const auto& [t1, t2] : *overlaps) AddLocation(locations, a, t1, b, t2);
        return;
    }
    bool straight1 = IsStraight(a);
    bool straight2 = IsStraight(b);
    bool bothStraight = straight1 && straight2;
    size_t before = locations.size();
    if (bothStraight)
        AddLineIntersection(a, b, locations);
    else if (straight1 || straight2)
        AddCurveLineIntersections(straight1 ? b : a, straight1 ? a : b, locations, straight1);
    else
        AddCurveIntersections(a, b, a, b, locations, false, 0, 0, 0, 1, 0, 1);
    if (bothStraight && locations.size() != before) return;
    for (int i = 0; i < 4; ++i) {
        int t1 = i >> 1;
        int t2 = i & 1;
        Point2D p1 = t1 ? a.P3() : a.P0();
        Point2D p2 = t2 ? b.P3() : b.P0();
        if (p1.Equals(p2)) AddLocation(locations, a, t1, b, t2);
    }
}

std::vector<Point2D> VazCurve::GetIntersections(const std::vector<CurveValues>& first,
                                                const std::vector<CurveValues>* second, bool firstOnly) {
    bool self = second == nullptr;
    const std::vector<CurveValues>& other = self ? first : *second;
    std::vector<Point2D> locations;
    for (size_t i = 0; i < first.size(); ++i) {
        for (size_t j = self ? i + 1 : 0; j < other.size(); ++j) {
            if (firstOnly && !locations.empty()) return locations;
            GetCurveIntersections(first[i], other[j], locations);
        }
    }
    if (firstOnly) return locations;
    std::vector<Point2D> distinct;
    for (const Point2D& p : locations) {
        bool seen =
            std::any_of(distinct.begin(), distinct.end(), [&](const Point2D& q) { return q.X == p.X && q.Y == p.Y; });
        if (!seen) distinct.push_back(p);
    }
    return distinct;
}

} // namespace Ostrel::Paths
