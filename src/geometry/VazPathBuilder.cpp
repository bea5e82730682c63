#include "geometry/VazPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/MathCore.h"
#include "geometry/Matrix.h"
#include "geometry/RoundedRectangleBuilder.h"
#include "geometry/SmoothRoundedRectangleBuilder.h"
#include "geometry/VazCurve.h"
#include "geometry/Vector2Extensions.h"

namespace Ostrel::Paths {

namespace {

using Maths::Vector2Extensions;

Vector2 ToVector(Point2D p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }

bool Near(Vector2 a, Vector2 b) { return std::abs(a.X - b.X) < 1e-10 && std::abs(a.Y - b.Y) < 1e-10; }

// The largest radius whose tangent points stay on the edges of the straight corner at p.
float StraightCornerRoom(Vector2 p, Vector2 neighbour, float k) { return Vector2::Distance(p, neighbour) * k; }

// The straight-corner factor tan(θ / 2) of the angle between the edges towards a and b.
float HalfAngleTan(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 u1 = Vector2Extensions::Normalize(a - p);
    Vector2 u2 = Vector2Extensions::Normalize(b - p);
    float theta = std::acos(Vector2::Dot(u1, u2));
    return std::tan(theta / 2);
}

// Shares of an edge of the given length between two roundings, in proportion to their radii.
void Shares(float length, float a, float b, float& bigShare, float& smallShare) {
    float big = std::max(a, b);
    float small = std::min(a, b);
    bigShare = length * (1 - small / (big + small));
    smallShare = length - bigShare;
}

} // namespace

gfx::SKPath VazPathBuilder::BuildSkPath(std::span<const Vertex> vertices, const Maths::Matrix& transform, bool isClosed,
                                        bool ignoreCornerRadii, gfx::SKPathFillType fillType, bool smoothCorners) {
    if (vertices.empty()) {
        gfx::SKPath path;
        path.SetFillType(fillType);
        return path;
    }
    bool rounded = HasCornerRadius(vertices) && !ignoreCornerRadii;
    if (rounded && isClosed && IsNormalizedRect(vertices))
        return BuildRoundedRectangleSkPath(vertices, transform, fillType, smoothCorners);
    if (rounded) return BuildSkPathWithCornerRadii(vertices, transform, isClosed, fillType);
    return BuildSkPathWithoutCornerRadii(vertices, transform, isClosed, fillType);
}

bool VazPathBuilder::HasCornerRadius(std::span<const Vertex> vertices) {
    return std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.CornerRadius() > 0; });
}

bool VazPathBuilder::IsNormalizedRect(std::span<const Vertex> vertices) {
    static constexpr Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (vertices.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (vertices[i].CurveMode() != CurveMode::Straight || !(vertices[i].Point() == corners[i])) return false;
    return true;
}

gfx::SKPath VazPathBuilder::BuildRoundedRectangleSkPath(std::span<const Vertex> vertices,
                                                        const Maths::Matrix& transform, gfx::SKPathFillType fillType,
                                                        bool smoothCorners) {
    gfx::SKPath path;
    path.SetFillType(fillType);
    Vector2 corners[4];
    float radii[4];
    for (size_t i = 0; i < 4; ++i) {
        corners[i] = transform.MapPoint(vertices[i].Point());
        radii[i] = vertices[i].CornerRadius();
    }
    if (smoothCorners)
        SmoothRoundedRectangleBuilder::Build(path, corners, radii, 0.6f);
    else
        RoundedRectangleBuilder::Build(path, corners, radii);
    return path;
}

gfx::SKPath VazPathBuilder::BuildSkPathWithoutCornerRadii(std::span<const Vertex> vertices,
                                                          const Maths::Matrix& transform, bool isClosed,
                                                          gfx::SKPathFillType fillType) {
    gfx::SKPath path;
    path.SetFillType(fillType);
    if (vertices.empty()) return path;
    path.MoveTo(transform.MapPoint(vertices[0].Point()).ToSKPoint());
    for (size_t i = 1; i < vertices.size(); ++i)
        BuildSegmentsWithoutCornerRadii(path, vertices[i - 1], vertices[i], transform);
    if (isClosed) {
        BuildSegmentsWithoutCornerRadii(path, vertices.back(), vertices[0], transform);
        path.Close();
    }
    return path;
}

void VazPathBuilder::BuildSegmentsWithoutCornerRadii(gfx::SKPath& path, const Vertex& a, const Vertex& b,
                                                     const Maths::Matrix& transform) {
    Vector2 end = transform.MapPoint(b.Point());
    if (!a.HasFrom() && !b.HasTo()) {
        path.LineTo(end.ToSKPoint());
        return;
    }
    path.CubicTo(transform.MapPoint(a.FromOrPoint()).ToSKPoint(), transform.MapPoint(b.ToOrPoint()).ToSKPoint(),
                 end.ToSKPoint());
}

gfx::SKPath VazPathBuilder::BuildSkPathWithCornerRadii(std::span<const Vertex> vertices, const Maths::Matrix& transform,
                                                       bool isClosed, gfx::SKPathFillType fillType) {
    gfx::SKPath path;
    path.SetFillType(fillType);
    std::vector<Vertex> v = NormalizeCornerRadiiAndTransform(vertices, transform, isClosed);
    size_t n = v.size();
    if (n == 0) return path;
    path.MoveTo(FindStartPoint(isClosed, v).ToSKPoint());
    for (size_t i = 1; i + 1 < n; ++i) BuildSegmentWithCornerRadii(path, v[i - 1], v[i], v[i + 1]);
    if (isClosed && n > 1) {
        BuildSegmentWithCornerRadii(path, v[n - 2], v[n - 1], v[0]);
        BuildSegmentWithCornerRadii(path, v[n - 1], v[0], v[1]);
        path.Close();
        return path;
    }
    if (n >= 2 && (v[n - 2].HasFrom() || v[n - 1].HasTo())) {
        if (v[n - 2].CornerRadius() > 0)
            BuildSegmentWithCornerRadii(path, v[n - 2], v[n - 1], v[0]);
        else
            path.CubicTo(v[n - 2].FromOrPoint().ToSKPoint(), v[n - 1].ToOrPoint().ToSKPoint(),
                         v[n - 1].Point().ToSKPoint());
    } else {
        path.LineTo(v[n - 1].Point().ToSKPoint());
    }
    return path;
}

std::vector<Vertex> VazPathBuilder::NormalizeCornerRadiiAndTransform(std::span<const Vertex> vertices,
                                                                     const Maths::Matrix& transform, bool isClosed) {
    size_t n = vertices.size();
    std::vector<Vertex> v;
    v.reserve(n);
    std::vector<float> radii(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex t = vertices[i].WithTransform(transform);
        float r = t.CornerRadius();
        CurveMode mode = t.CurveMode();
        bool sharp = (!isClosed && (i == 0 || i == n - 1)) || std::abs(r) < 1e-10 || mode == CurveMode::Mirrored;
        if (!sharp && (mode == CurveMode::Asymmetric || mode == CurveMode::Disconnected)) {
            Vector2 p = t.Point();
            sharp = std::abs((t.To().X - p.X) + (t.From().X - p.X)) < 1e-4f &&
                    std::abs((t.To().Y - p.Y) + (t.From().Y - p.Y)) < 1e-4f;
        }
        if (sharp) t = t.WithCornerRadius(0);
        radii[i] = t.CornerRadius();
        v.push_back(t);
    }
    if (n == 0) return v;

    float cur = radii[0];
    float prevR = radii[n - 1];
    float lim = radii[0];
    for (size_t i = 0; i < n; ++i) {
        size_t next = (i + 1) % n;
        size_t prev = (i + n - 1) % n;
        float nextR = radii[next];
        float limNext = nextR;
        if (!(cur < 1e-4)) {
            float a, b;
            Vector2 p = v[i].Point();
            if (v[i].CurveMode() != CurveMode::Straight || v[prev].HasFrom() || v[next].HasTo()) {
                a = static_cast<float>(VazCurve::GetLength(VazCurve::GetValues(v[prev], v[i])));
                b = static_cast<float>(VazCurve::GetLength(VazCurve::GetValues(v[i], v[next])));
            } else {
                float k = HalfAngleTan(p, v[prev].Point(), v[next].Point());
                a = StraightCornerRoom(p, v[prev].Point(), k);
                b = StraightCornerRoom(p, v[next].Point(), k);
            }
            float bigShare, smallShare;
            if (b - nextR < cur) {
                Shares(b, cur, nextR, bigShare, smallShare);
                if (cur > nextR) {
                    lim = std::min(lim, bigShare);
                    limNext = std::min(limNext, smallShare);
                } else {
                    lim = std::min(lim, smallShare);
                    limNext = std::min(limNext, bigShare);
                }
            }
            if (a - prevR < cur) {
                Shares(a, cur, prevR, bigShare, smallShare);
                lim = std::min(lim, cur > prevR ? bigShare : smallShare);
            }
            v[i] = v[i].WithCornerRadius(lim - 0.1f);
        }
        prevR = cur;
        cur = nextR;
        lim = limNext;
    }
    return v;
}

Vector2 VazPathBuilder::FindStartPoint(bool isClosed, std::span<const Vertex> v) {
    size_t n = v.size();
    if (!isClosed || n < 2 || !(v[0].CornerRadius() > 0)) return v[0].Point();
    Vector2 p0 = v[0].Point();
    float r0 = v[0].CornerRadius();
    if (v[0].CurveMode() == CurveMode::Straight && !v[n - 1].HasFrom() && !v[1].HasTo()) {
        Vector2 u1 = Vector2Extensions::Normalize(v[n - 1].Point() - p0);
        Vector2 u2 = Vector2Extensions::Normalize(v[1].Point() - p0);
        float theta = std::acos(Vector2::Dot(u1, u2));
        float d = r0 / std::sin(theta / 2);
        Vector2 centre = p0 + Vector2Extensions::Normalize((u1 + u2) * 0.5f) * d;
        return Vector2Extensions::PointProjection(p0, v[1].Point(), centre);
    }
    CurveValues segment = VazCurve::GetValues(v[0], v[1]);
    double t = VazCurve::GetTimeAt(segment, std::nullopt, r0);
    return ToVector(VazCurve::Evaluate(segment, VazCurve::Point, false, t));
}

void VazPathBuilder::BuildSegmentWithCornerRadii(gfx::SKPath& path, const Vertex& prev, const Vertex& curr,
                                                 const Vertex& next) {
    float r = curr.CornerRadius();
    if (curr.CurveMode() == CurveMode::Straight && !prev.HasFrom() && !next.HasTo()) {
        if (r > 0)
            path.ArcTo(curr.Point().ToSKPoint(), next.Point().ToSKPoint(), r);
        else
            path.LineTo(curr.Point().ToSKPoint());
        return;
    }

    // A curve meets the corner: what is left of the incoming curve after the rounding of prev.
    Vector2 c1;
    std::optional<Vector2> c2;
    std::optional<CurveValues> remaining;
    float rp = prev.CornerRadius();
    if (rp > 0) {
        CurveValues segment = VazCurve::GetValues(prev, curr);
        double t = VazCurve::GetTimeAt(segment, std::nullopt, rp);
        CurveValues right = VazCurve::Subdivide(segment, t).second;
        c1 = ToVector(right.P1());
        c2 = ToVector(right.P2());
        gfx::SKPoint current = path.LastPoint();
        remaining = CurveValues({current.x, current.y}, {c1.X, c1.Y}, {c2->X, c2->Y}, {curr.Point().X, curr.Point().Y});
    } else {
        c1 = prev.FromOrPoint();
    }

    if (!(r > 0)) {
        Vector2 control2 = c2 ? *c2 : curr.ToOrPoint();
        Vector2 current(path.LastPoint());
        Vector2 p = curr.Point();
        if (Near(c1, p) && Near(control2, p) && Near(current, p)) return;
        path.CubicTo(c1.ToSKPoint(), control2.ToSKPoint(), p.ToSKPoint());
        return;
    }

    CurveValues incoming = remaining ? *remaining : VazCurve::GetValues(prev, curr);
    double t = VazCurve::GetTimeAt(incoming, std::nullopt, -r);
    CurveValues left = VazCurve::Subdivide(incoming, t).first;
    Vector2 l2 = ToVector(left.P2());
    Vector2 l3 = ToVector(left.P3());
    if (prev.HasFrom() || curr.HasTo())
        path.CubicTo(ToVector(left.P1()).ToSKPoint(), l2.ToSKPoint(), l3.ToSKPoint());
    else
        path.LineTo(l3.ToSKPoint());
    float k = r * Maths::MathCore::Kappa;
    Vector2 handle1 = l3 + Vector2Extensions::Normalize(l3 - l2) * k;
    CurveValues outgoing = VazCurve::GetValues(curr, next);
    double t2 = VazCurve::GetTimeAt(outgoing, std::nullopt, r);
    CurveValues right = VazCurve::Subdivide(outgoing, t2).second;
    Vector2 r0 = ToVector(right.P0());
    Vector2 r1 = ToVector(right.P1());
    Vector2 handle2 = r0 + Vector2Extensions::Normalize(r0 - r1) * k;
    path.CubicTo(handle1.ToSKPoint(), handle2.ToSKPoint(), r0.ToSKPoint());
}

} // namespace Ostrel::Paths
