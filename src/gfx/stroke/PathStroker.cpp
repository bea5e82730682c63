#include "gfx/stroke/PathStroker.h"

#include <algorithm>
#include <cmath>

#include "gfx/SKPathIterator.h"
#include "gfx/SKRoundRect.h"
#include "gfx/geom/Curves.h"

namespace gfx {

using geom::Conic;

namespace {

SKPoint RotateCCW(SKPoint v) { return {v.y, -v.x}; }
SKPoint RotateCW(SKPoint v) { return {-v.y, v.x}; }
bool CanNormalize(SKPoint v) { return std::isfinite(v.x) && std::isfinite(v.y) && (v.x != 0 || v.y != 0); }

// Unit normal (the tangent turned counter-clockwise) and the normal scaled by the radius, from a direction.
bool SetNormalUnitNormal(SKPoint before, SKPoint after, float scale, float radius, SKPoint& normal, SKPoint& unit) {
    SKPoint d((after.x - before.x) * scale, (after.y - before.y) * scale);
    if (!CanNormalize(d)) return false;
    unit = RotateCCW(SKPoint::Normalize(d));
    if (!CanNormalize(unit)) return false;
    normal = unit * radius;
    return true;
}

bool SetNormalFromDirection(SKPoint dir, float radius, SKPoint& normal, SKPoint& unit) {
    return SetNormalUnitNormal({0, 0}, dir, 1, radius, normal, unit);
}

bool IsClockwise(SKPoint before, SKPoint after) { return before.x * after.y > before.y * after.x; }

enum class AngleType { Nearly180, Sharp, Shallow, NearlyLine };
AngleType Dot2AngleType(float dot) {
    if (dot >= 0) return geom::NearlyZero(1 - dot) ? AngleType::NearlyLine : AngleType::Shallow;
    return geom::NearlyZero(1 + dot) ? AngleType::Nearly180 : AngleType::Sharp;
}

// Going through the pivot keeps a thick stroke on short segments from showing a stray diagonal.
void HandleInnerJoin(SKPath& inner, SKPoint pivot, SKPoint after) {
    inner.LineTo(pivot);
    inner.LineTo(pivot - after);
}

using Joiner = void (*)(SKPath* outer, SKPath* inner, SKPoint beforeUnit, SKPoint pivot, SKPoint afterUnit,
                        float radius, float invMiterLimit, bool prevIsLine, bool currIsLine);

void BevelJoiner(SKPath* outer, SKPath* inner, SKPoint beforeUnit, SKPoint pivot, SKPoint afterUnit, float radius,
                 float, bool, bool) {
    SKPoint after = afterUnit * radius;
    if (!IsClockwise(beforeUnit, afterUnit)) {
        std::swap(outer, inner);
        after = -after;
    }
    outer->LineTo(pivot + after);
    HandleInnerJoin(*inner, pivot, after);
}

void RoundJoiner(SKPath* outer, SKPath* inner, SKPoint beforeUnit, SKPoint pivot, SKPoint afterUnit, float radius,
                 float, bool, bool) {
    float dot = SKPoint::Dot(beforeUnit, afterUnit);
    if (Dot2AngleType(dot) == AngleType::NearlyLine) return;
    SKPoint before = beforeUnit, after = afterUnit;
    bool clockwise = true;
    if (!IsClockwise(before, after)) {
        std::swap(outer, inner);
        before = -before;
        after = -after;
        clockwise = false;
    }
    Conic conics[5];
    int count = geom::BuildUnitArc(before, after, clockwise, radius, radius, pivot, conics);
    if (count > 0) {
        for (int i = 0; i < count; ++i) outer->ConicTo(conics[i].pts[1], conics[i].pts[2], conics[i].w);
        HandleInnerJoin(*inner, pivot, after * radius);
    }
}

void MiterJoiner(SKPath* outer, SKPath* inner, SKPoint beforeUnit, SKPoint pivot, SKPoint afterUnit, float radius,
                 float invMiterLimit, bool prevIsLine, bool currIsLine) {
    constexpr float kOneOverSqrt2 = 0.707106781f;
    float dot = SKPoint::Dot(beforeUnit, afterUnit);
    AngleType angle = Dot2AngleType(dot);
    SKPoint before = beforeUnit, after = afterUnit, mid;
    bool ccw;
    if (angle == AngleType::NearlyLine) return;
    if (angle == AngleType::Nearly180) {
        currIsLine = false;
        goto DoBlunt;
    }
    ccw = !IsClockwise(before, after);
    if (ccw) {
        std::swap(outer, inner);
        before = -before;
        after = -after;
    }
    // Right angles (rectangles) are common: exact and cheap.
    if (dot == 0 && invMiterLimit <= kOneOverSqrt2) {
        mid = (before + after) * radius;
    } else {
        // The miter is radius / sin(half angle) long; past the limit it is bevelled.
        float sinHalfAngle = std::sqrt((1 + dot) / 2);
        if (sinHalfAngle < invMiterLimit) {
            currIsLine = false;
            goto DoBlunt;
        }
        if (angle == AngleType::Sharp) {
            mid = {after.y - before.y, before.x - after.x};
            if (ccw) mid = -mid;
        } else {
            mid = before + after;
        }
        mid = SKPoint::Normalize(mid) * (radius / sinHalfAngle);
    }
    if (prevIsLine)
        outer->SetLastPoint(pivot + mid);
    else
        outer->LineTo(pivot + mid);
DoBlunt:
    after = after * radius;
    if (!currIsLine) outer->LineTo(pivot + after);
    HandleInnerJoin(*inner, pivot, after);
}

using Capper = void (*)(SKPath& path, SKPoint pivot, SKPoint normal, SKPoint stop, bool extendLast);

void ButtCapper(SKPath& path, SKPoint, SKPoint, SKPoint stop, bool) { path.LineTo(stop); }

void RoundCapper(SKPath& path, SKPoint pivot, SKPoint normal, SKPoint stop, bool) {
    SKPoint parallel = RotateCW(normal);
    SKPoint projectedCenter = pivot + parallel;
    path.ConicTo(projectedCenter + normal, projectedCenter, geom::kRoot2Over2);
    path.ConicTo(projectedCenter - normal, stop, geom::kRoot2Over2);
}

void SquareCapper(SKPath& path, SKPoint pivot, SKPoint normal, SKPoint stop, bool extendLast) {
    SKPoint parallel = RotateCW(normal);
    if (extendLast) {
        // The last segment is a line: lengthen it instead of adding a corner.
        path.SetLastPoint(pivot + normal + parallel);
        path.LineTo(pivot - normal + parallel);
    } else {
        path.LineTo(pivot + normal + parallel);
        path.LineTo(pivot - normal + parallel);
        path.LineTo(stop);
    }
}

// A curve segment, evaluated generically for offsetting.
struct Curve {
    SKPathVerb verb = SKPathVerb::Quad;
    SKPoint p[4];
    float w = 1;

    int Last() const { return verb == SKPathVerb::Cubic ? 3 : 2; }
    SKPoint Eval(float t) const {
        if (verb == SKPathVerb::Quad) return geom::EvalQuad(p, t);
        if (verb == SKPathVerb::Conic) return Conic(p[0], p[1], p[2], w).Eval(t);
        return geom::EvalCubic(p, t);
    }
    SKPoint Derivative(float t) const {
        if (verb == SKPathVerb::Quad) return geom::EvalQuadTangent(p, t);
        if (verb == SKPathVerb::Conic) return Conic(p[0], p[1], p[2], w).Tangent(t);
        return geom::EvalCubicTangent(p, t);
    }
    // Unit tangent; where the derivative vanishes (a cusp), the direction approached from `side`.
    SKPoint UnitTangent(float t, int side) const {
        SKPoint d = Derivative(t);
        float scale = 0;
        for (int i = 1; i <= Last(); ++i) scale = std::max(scale, SKPoint::Distance(p[i], p[0]));
        if (d.Length() <= scale * 1e-5f) {
            float h = 1e-3f;
            float a = std::clamp(side < 0 ? t - h : t, 0.0f, 1.0f);
            float b = std::clamp(side > 0 ? t + h : t, 0.0f, 1.0f);
            if (side == 0) a = std::max(0.0f, t - h), b = std::min(1.0f, t + h);
            d = Eval(b) - Eval(a);
        }
        return SKPoint::Normalize(d);
    }
};

// Squared distance from pt to the segment a-b.
float PtToLine(SKPoint pt, SKPoint a, SKPoint b) {
    SKPoint dxy = b - a, ab0 = pt - a;
    float numer = SKPoint::Dot(dxy, ab0), denom = SKPoint::Dot(dxy, dxy);
    float t = numer / denom;
    if (t >= 0 && t <= 1) {
        SKPoint hit = a + dxy * t;
        return SKPoint::DistanceSquared(hit, pt);
    }
    return SKPoint::DistanceSquared(pt, a);
}

// Whether all points of a curve lie (nearly) on the line through its two farthest points.
bool PointsInLine(const SKPoint* pts, int n) {
    float ptMax = -1;
    int outer1 = 0, outer2 = 1;
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j) {
            SKPoint d = pts[j] - pts[i];
            float m = std::max(std::fabs(d.x), std::fabs(d.y));
            if (ptMax < m) {
                outer1 = i;
                outer2 = j;
                ptMax = m;
            }
        }
    constexpr float kCurvatureSlop = 0.000005f;
    float lineSlop = ptMax * ptMax * kCurvatureSlop;
    for (int k = 0; k < n; ++k) {
        if (k == outer1 || k == outer2) continue;
        if (PtToLine(pts[k], pts[outer1], pts[outer2]) > lineSlop) return false;
    }
    return true;
}

class Stroker {
public:
    Stroker(float radius, float miterLimit, SKStrokeCap cap, SKStrokeJoin join, float resScale, bool canIgnoreCenter)
        : m_radius(radius),
          m_resScale(resScale),
          m_invResScale(1 / (resScale * 4)),
          m_canIgnoreCenter(canIgnoreCenter) {
        if (join == SKStrokeJoin::Miter) {
            if (miterLimit <= 1)
                join = SKStrokeJoin::Bevel;
            else
                m_invMiterLimit = 1 / miterLimit;
        }
        m_buttCap = cap == SKStrokeCap::Butt;
        m_capper = cap == SKStrokeCap::Butt ? ButtCapper : cap == SKStrokeCap::Round ? RoundCapper : SquareCapper;
        m_joiner = join == SKStrokeJoin::Miter ? MiterJoiner : join == SKStrokeJoin::Round ? RoundJoiner : BevelJoiner;
    }

    bool HasOnlyMoveTo() const { return m_segmentCount == 0; }
    SKPoint MoveToPoint() const { return m_firstPt; }

    void MoveTo(SKPoint pt) {
        if (m_segmentCount > 0) FinishContour(false, false);
        m_segmentCount = 0;
        m_firstPt = m_prevPt = pt;
        m_joinCompleted = false;
    }

    void LineTo(SKPoint pt, const SKPath::Iterator* iter = nullptr) {
        bool teenyLine = geom::EqualsWithinTolerance(m_prevPt, pt, geom::kNearlyZero * m_invResScale);
        if (m_buttCap && teenyLine) return;
        if (teenyLine && (m_joinCompleted || (iter && HasValidTangent(*iter)))) return;
        SKPoint normal, unit;
        if (!PreJoinTo(pt, normal, unit, true)) return;
        m_outer.LineTo(pt + normal);
        m_inner.LineTo(pt - normal);
        PostJoinTo(pt, normal, unit);
    }

    void CurveTo(const Curve& c) {
        const SKPoint* pts = c.p;
        SKPoint end = pts[c.Last()];
        int degenerate = 0;
        for (int i = 0; i < c.Last(); ++i)
            if (!CanNormalize(pts[i + 1] - pts[i])) ++degenerate;
        if (degenerate == c.Last()) {
            // All points coincide: a zero-length line, which round and square caps still draw.
            LineTo(end);
            return;
        }
        if ((c.verb != SKPathVerb::Cubic && degenerate > 0) || degenerate == 2) {
            LineTo(end);
            return;
        }
        if (PointsInLine(pts, c.Last() + 1)) {
            // A straight curve: lines through the points where it turns back, with round turns.
            float ts[2];
            int n = TurnBacks(c, ts);
            if (n == 0) {
                LineTo(end);
                return;
            }
            for (int i = 0; i < n; ++i) {
                Joiner save = m_joiner;
                if (i > 0) m_joiner = RoundJoiner;
                LineTo(c.Eval(ts[i]));
                m_joiner = save;
            }
            Joiner save = m_joiner;
            m_joiner = RoundJoiner;
            LineTo(end);
            m_joiner = save;
            return;
        }
        SKPoint startTan = c.UnitTangent(0, 1);
        SKPoint normal, unit;
        if (!PreJoinTo(m_prevPt + startTan, normal, unit, false)) {
            LineTo(end);
            return;
        }
        // Pieces: split cubics where they inflect or cusp.
        float splits[4];
        int nSplits = 0;
        float cusp = -1;
        if (c.verb == SKPathVerb::Cubic) {
            nSplits = geom::FindCubicInflections(c.p, splits);
            cusp = geom::FindCubicCusp(c.p);
            if (cusp > 0) splits[nSplits++] = cusp;
            for (int i = 1; i < nSplits; ++i)
                for (int j = i; j > 0 && splits[j - 1] > splits[j]; --j) std::swap(splits[j - 1], splits[j]);
        }
        float tol = m_invResScale;
        float last = 0;
        for (int i = 0; i <= nSplits; ++i) {
            float next = i < nSplits ? splits[i] : 1;
            if (next - last <= 0) continue;
            OffsetPiece(c, last, next, m_radius, m_outer, tol, 0);
            OffsetPiece(c, last, next, -m_radius, m_inner, tol, 0);
            last = next;
        }
        if (cusp > 0) m_cusper.AddCircle(c.Eval(cusp).x, c.Eval(cusp).y, m_radius);
        SKPoint endTan = c.UnitTangent(1, -1);
        SKPoint endNormal, endUnit;
        if (!SetNormalFromDirection(endTan, m_radius, endNormal, endUnit)) {
            endNormal = normal;
            endUnit = unit;
        }
        PostJoinTo(end, endNormal, endUnit);
    }

    void Close(bool isLine) { FinishContour(true, isLine); }

    SKPath Done(bool isLine) {
        FinishContour(false, isLine);
        return std::move(m_outer);
    }

    bool IsCurrentContourEmpty() const {
        return IsZeroLengthSince(m_inner, 0) && IsZeroLengthSince(m_outer, m_firstOuterPtIndexInContour);
    }

private:
    static bool IsZeroLengthSince(const SKPath& path, int start) {
        int count = path.PointCount() - start;
        if (count < 2) return true;
        const auto& pts = path.Points();
        for (int i = start + 1; i < path.PointCount(); ++i)
            if (pts[size_t(i)] != pts[size_t(start)]) return false;
        return true;
    }

    static bool HasValidTangent(const SKPath::Iterator& iter) {
        SKPath::Iterator copy = iter;
        SKPoint pts[4];
        for (SKPathVerb v; (v = copy.Next(pts)) != SKPathVerb::Done;) {
            switch (v) {
                case SKPathVerb::Move: return false;
                case SKPathVerb::Line:
                    if (pts[0] == pts[1]) continue;
                    return true;
                case SKPathVerb::Quad:
                case SKPathVerb::Conic:
                    if (pts[0] == pts[1] && pts[0] == pts[2]) continue;
                    return true;
                case SKPathVerb::Cubic:
                    if (pts[0] == pts[1] && pts[0] == pts[2] && pts[0] == pts[3]) continue;
                    return true;
                default: return false;
            }
        }
        return false;
    }

    // Parameters where a straight curve reverses along its line.
    static int TurnBacks(const Curve& c, float ts[2]) {
        SKPoint dir = c.p[c.Last()] - c.p[0];
        if (!CanNormalize(dir)) dir = c.p[1] - c.p[0];
        SKPoint proj[4];
        for (int i = 0; i <= c.Last(); ++i) proj[i] = {SKPoint::Dot(c.p[i], dir), 0};
        if (c.verb == SKPathVerb::Cubic) return geom::CubicExtrema(proj, 0, ts);
        if (c.verb == SKPathVerb::Conic) return geom::ConicExtrema(Conic(proj[0], proj[1], proj[2], c.w), 0, ts);
        return geom::QuadExtrema(proj, 0, ts);
    }

    // Appends quads approximating the curve offset by r (signed) between t0 and t1, from the current point.
    void OffsetPiece(const Curve& c, float t0, float t1, float r, SKPath& out, float tol, int depth) {
        constexpr int kMaxDepth = 10;
        SKPoint d0 = c.UnitTangent(t0, 1), d1 = c.UnitTangent(t1, -1);
        SKPoint P0 = c.Eval(t0) + RotateCCW(d0) * r;
        SKPoint P2 = c.Eval(t1) + RotateCCW(d1) * r;
        if (SKPoint::Distance(out.LastPoint(), P0) > tol * 1e-3f) out.LineTo(P0);
        if (SKPoint::Distance(P0, P2) <= tol) {
            out.LineTo(P2);
            return;
        }
        float tm = (t0 + t1) / 2;
        bool ok = false;
        SKPoint C;
        float cr = SKPoint::Cross(d0, d1);
        if (SKPoint::Dot(d0, d1) > 0.5f) { // at most 60° of turn per quad
            if (std::fabs(cr) > 1e-6f) {
                float s = SKPoint::Cross(P2 - P0, d1) / cr;
                float u = SKPoint::Cross(P2 - P0, d0) / cr;
                if ((s > 0 && u < 0) || (s < 0 && u > 0)) {
                    C = P0 + d0 * s;
                    ok = true;
                }
            } else if (std::fabs(SKPoint::Cross(P2 - P0, d0)) <= tol) {
                C = (P0 + P2) * 0.5f;
                ok = true;
            }
        }
        if (ok) {
            // The quad must pass close to the true offset point at the middle parameter.
            SKPoint m = c.Eval(tm);
            SKPoint nm = RotateCCW(c.UnitTangent(tm, 0));
            SKPoint Q = m + nm * r;
            float A = SKPoint::Cross(P0 - C * 2 + P2, nm);
            float B = 2 * SKPoint::Cross(C - P0, nm);
            float Cc = SKPoint::Cross(P0 - m, nm);
            float roots[2];
            int n = geom::FindUnitQuadRoots(A, B, Cc, roots);
            ok = false;
            SKPoint quad[3] = {P0, C, P2};
            for (int i = 0; i < n; ++i) {
                if (SKPoint::Distance(geom::EvalQuad(quad, roots[i]), Q) <= tol) ok = true;
            }
        }
        if (ok) {
            out.QuadTo(C, P2);
            return;
        }
        if (depth >= kMaxDepth) {
            out.LineTo(c.Eval(tm) + RotateCCW(c.UnitTangent(tm, 0)) * r);
            out.LineTo(P2);
            return;
        }
        OffsetPiece(c, t0, tm, r, out, tol, depth + 1);
        OffsetPiece(c, tm, t1, r, out, tol, depth + 1);
    }

    bool PreJoinTo(SKPoint pt, SKPoint& normal, SKPoint& unit, bool currIsLine) {
        SKPoint prev = m_prevPt;
        if (!SetNormalUnitNormal(m_prevPt, pt, m_resScale, m_radius, normal, unit)) {
            if (m_buttCap) return false;
            // Zero-length segments still get round or square caps, drawn upright.
            normal = {m_radius, 0};
            unit = {1, 0};
        }
        if (m_segmentCount == 0) {
            m_firstNormal = normal;
            m_firstUnitNormal = unit;
            m_firstOuterPt = prev + normal;
            m_outer.MoveTo(m_firstOuterPt);
            m_inner.MoveTo(prev - normal);
        } else {
            m_joiner(&m_outer, &m_inner, m_prevUnitNormal, m_prevPt, unit, m_radius, m_invMiterLimit, m_prevIsLine,
                     currIsLine);
        }
        m_prevIsLine = currIsLine;
        return true;
    }

    void PostJoinTo(SKPoint pt, SKPoint normal, SKPoint unit) {
        m_joinCompleted = true;
        m_prevPt = pt;
        m_prevUnitNormal = unit;
        m_prevNormal = normal;
        m_segmentCount += 1;
    }

    void FinishContour(bool close, bool currIsLine) {
        if (m_segmentCount > 0) {
            if (close) {
                m_joiner(&m_outer, &m_inner, m_prevUnitNormal, m_prevPt, m_firstUnitNormal, m_radius, m_invMiterLimit,
                         m_prevIsLine, currIsLine);
                m_outer.Close();
                if (m_canIgnoreCenter) {
                    // Filled anyway: keep only the larger of the two outlines.
                    if (m_inner.Bounds().Contains(m_outer.Bounds())) std::swap(m_inner, m_outer);
                } else {
                    m_outer.MoveTo(m_inner.LastPoint());
                    m_outer.ReversePathTo(m_inner);
                    m_outer.Close();
                }
            } else {
                // Cap the end, run back along the inner side, cap the start.
                SKPoint pt = m_inner.LastPoint();
                m_capper(m_outer, m_prevPt, m_prevNormal, pt, currIsLine);
                m_outer.ReversePathTo(m_inner);
                m_capper(m_outer, m_firstPt, -m_firstNormal, m_firstOuterPt, m_prevIsLine);
                m_outer.Close();
            }
            if (!m_cusper.IsEmpty()) {
                m_outer.AddPath(m_cusper);
                m_cusper.Rewind();
            }
        }
        m_inner.Rewind();
        m_segmentCount = -1;
        m_firstOuterPtIndexInContour = m_outer.PointCount();
    }

    float m_radius;
    float m_invMiterLimit = 0;
    float m_resScale;
    float m_invResScale;
    bool m_canIgnoreCenter;
    bool m_buttCap = true;
    Capper m_capper;
    Joiner m_joiner;

    SKPoint m_firstNormal, m_prevNormal, m_firstUnitNormal, m_prevUnitNormal;
    SKPoint m_firstPt, m_prevPt, m_firstOuterPt;
    int m_firstOuterPtIndexInContour = 0;
    int m_segmentCount = -1;
    bool m_prevIsLine = false;
    bool m_joinCompleted = false;
    SKPath m_inner, m_outer, m_cusper;
};

void AddBevel(SKPath& path, const SKRect& r, const SKRect& outer, SKPathDirection dir) {
    SKPoint pts[8] = {{r.left, outer.top},     {r.right, outer.top},   {outer.right, r.top},   {outer.right, r.bottom},
                      {r.right, outer.bottom}, {r.left, outer.bottom}, {outer.left, r.bottom}, {outer.left, r.top}};
    if (dir == SKPathDirection::CounterClockwise) std::reverse(pts, pts + 8);
    path.AddPoly(pts, true);
}

SKPathDirection Reverse(SKPathDirection d) {
    return d == SKPathDirection::Clockwise ? SKPathDirection::CounterClockwise : SKPathDirection::Clockwise;
}

// A rectangle's stroke: its grown outline (by join) and, when the stroke leaves a hole, the shrunk one reversed.
SKPath StrokeRect(const SKRect& origRect, SKPathDirection dir, const PathStroker::Params& p) {
    SKPath dst;
    float radius = p.width / 2;
    float rw = origRect.Width(), rh = origRect.Height();
    if ((rw < 0) != (rh < 0)) dir = Reverse(dir);
    SKRect rect = origRect.Standardized();
    rw = rect.Width();
    rh = rect.Height();
    SKRect r = SKRect::Inflate(rect, radius, radius);
    SKStrokeJoin join = p.join;
    if (join == SKStrokeJoin::Miter && p.miterLimit < std::sqrt(2.0f)) join = SKStrokeJoin::Bevel;
    switch (join) {
        case SKStrokeJoin::Miter: dst.AddRect(r, dir); break;
        case SKStrokeJoin::Bevel: AddBevel(dst, rect, r, dir); break;
        case SKStrokeJoin::Round: dst.AddRoundRect(SKRoundRect(r, radius, radius), dir); break;
    }
    if (p.width < std::min(rw, rh) && !p.doFill) {
        dst.AddRect(SKRect::Inflate(rect, -radius, -radius), Reverse(dir));
    }
    return dst;
}

// Turning direction of the first contour with area (shoelace sign; y down, positive = clockwise).
bool FirstContourIsCounterClockwise(const SKPath& src) {
    const auto& verbs = src.Verbs();
    const auto& pts = src.Points();
    size_t pi = 0;
    std::vector<SKPoint> contour;
    auto areaSign = [](const std::vector<SKPoint>& c) {
        double a = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const SKPoint& p = c[i];
            const SKPoint& q = c[(i + 1) % c.size()];
            a += double(p.x) * q.y - double(q.x) * p.y;
        }
        return a;
    };
    for (size_t vi = 0; vi <= verbs.size(); ++vi) {
        if (vi == verbs.size() || verbs[vi] == SKPathVerb::Move) {
            if (contour.size() > 2) {
                double a = areaSign(contour);
                if (a != 0) return a < 0;
            }
            contour.clear();
            if (vi == verbs.size()) break;
        }
        for (int k = 0; k < PointsInVerb(verbs[vi]); ++k) contour.push_back(pts[pi + size_t(k)]);
        pi += size_t(PointsInVerb(verbs[vi]));
    }
    return false;
}

} // namespace

SKPath PathStroker::Stroke(const SKPath& src, const Params& p) {
    float radius = p.width / 2;
    if (!(radius > 0)) return SKPath();

    SKPath dst;
    SKRect rect;
    bool isClosed = false;
    SKPathDirection dir;
    if (src.IsRect(&rect, &isClosed, &dir) && isClosed) {
        dst = StrokeRect(rect, dir, p);
    } else {
        // Stroke-and-fill of a convex closed polygon needs no inner outline.
        bool ignoreCenter =
            p.doFill && src.SegmentMasks() == SKPathSegmentMask::Line && src.IsLastContourClosed() && src.IsConvex();
        Stroker stroker(radius, p.miterLimit, p.cap, p.join, p.resScale, ignoreCenter);
        SKPath::Iterator iter(src, false);
        bool lastIsLine = false;
        SKPoint pts[4];
        for (bool done = false; !done;) {
            SKPathVerb verb = iter.Next(pts);
            switch (verb) {
                case SKPathVerb::Move: stroker.MoveTo(pts[0]); break;
                case SKPathVerb::Line:
                    stroker.LineTo(pts[1], &iter);
                    lastIsLine = true;
                    break;
                case SKPathVerb::Quad:
                case SKPathVerb::Conic:
                case SKPathVerb::Cubic: {
                    Curve c;
                    c.verb = verb;
                    c.w = verb == SKPathVerb::Conic ? iter.ConicWeight() : 1;
                    for (int i = 0; i <= c.Last(); ++i) c.p[i] = pts[i];
                    stroker.CurveTo(c);
                    lastIsLine = false;
                    break;
                }
                case SKPathVerb::Close:
                    if (p.cap != SKStrokeCap::Butt) {
                        // A lone move closed, or a contour of zero length, is a zero-length line: it gets caps.
                        if (stroker.HasOnlyMoveTo()) {
                            stroker.LineTo(stroker.MoveToPoint());
                            lastIsLine = true;
                            break;
                        }
                        if (stroker.IsCurrentContourEmpty()) {
                            lastIsLine = true;
                            break;
                        }
                    }
                    stroker.Close(lastIsLine);
                    break;
                default: done = true; break;
            }
        }
        dst = stroker.Done(lastIsLine);
        if (p.doFill && !ignoreCenter) {
            if (FirstContourIsCounterClockwise(src))
                dst.AddPathReverse(src);
            else
                dst.AddPath(src);
        }
    }
    if (src.IsInverseFillType()) dst.ToggleInverseFillType();
    return dst;
}

} // namespace gfx
