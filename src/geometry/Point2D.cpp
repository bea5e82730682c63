#include "geometry/Point2D.h"

#include <cmath>
#include <functional>

#include "geometry/MathCore.h"
#include "geometry/NumberText.h"

namespace Ostrel::Paths {

namespace {
// Coordinates and parameters closer than this are the same.
constexpr double PointEpsilon = Maths::MathCore::Epsilon;
} // namespace

Vector2 Point2D::GetVector2() const { return Vector2(static_cast<float>(X), static_cast<float>(Y)); }

bool Point2D::Equals(const Point2D& other) const {
    return std::abs(X - other.X) < PointEpsilon && std::abs(Y - other.Y) < PointEpsilon;
}

std::size_t Point2D::GetHashCode() const { return std::hash<double>{}(X) ^ std::hash<double>{}(Y); }

std::string Point2D::ToString() const {
    return "(" + Maths::NumberText::CurrentCulture(X) + ", " + Maths::NumberText::CurrentCulture(Y) + ")";
}

std::optional<Point2D> Point2D::LineIntersect(Point2D p1, Point2D d1, Point2D p2, Point2D d2, bool asVector,
                                              bool isInfinite) {
    if (!asVector) {
        d1 = d1 - p1;
        d2 = d2 - p2;
    }
    double cross = d1.X * d2.Y - d1.Y * d2.X;
    if (std::abs(cross) <= PointEpsilon) return std::nullopt;
    double dx = p1.X - p2.X;
    double dy = p1.Y - p2.Y;
    double s1 = (d2.X * dy - d2.Y * dx) / cross;
    if (!isInfinite) {
        double s2 = (d1.X * dy - d1.Y * dx) / cross;
        if (!(-PointEpsilon < s1 && s1 < 1 + PointEpsilon && -PointEpsilon < s2 && s2 < 1 + PointEpsilon))
            return std::nullopt;
        s1 = s1 < 0 ? 0 : (s1 > 1 ? 1 : s1);
    }
    return Point2D(p1.X + s1 * d1.X, p1.Y + s1 * d1.Y);
}

bool Point2D::IsCollinear(Point2D a, Point2D b) {
    return std::abs(a.X * b.Y - a.Y * b.X) <= std::sqrt((a.X * a.X + a.Y * a.Y) * (b.X * b.X + b.Y * b.Y)) * 1e-8;
}

double Point2D::GetSignedDistanceToLine(double px, double py, double vx, double vy, double qx, double qy,
                                        bool asVector) {
    if (!asVector) {
        vx -= px;
        vy -= py;
    }
    if (std::abs(vx) < PointEpsilon) return vy > 0 ? qx - px : px - qx;
    if (std::abs(vy) < PointEpsilon) return vx < 0 ? qy - py : py - qy;
    return ((qx - px) * vy - (qy - py) * vx) / std::sqrt(vx * vx + vy * vy);
}

double Point2D::GetSignedDistanceToLine(Point2D p, Point2D v, Point2D q, bool asVector) {
    return GetSignedDistanceToLine(p.X, p.Y, v.X, v.Y, q.X, q.Y, asVector);
}

double Point2D::Distance(Point2D a, Point2D b) {
    double dx = a.X - b.X;
    double dy = a.Y - b.Y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool Point2D::IsClose(Point2D a, Point2D b, double tolerance) {
    return a.Equals(b) || std::abs(Distance(a, b)) < tolerance;
}

} // namespace Ostrel::Paths
