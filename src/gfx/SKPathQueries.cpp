// Geometric queries on SKPath: tight bounds, containment, shape and convexity tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/SKPath.h"
#include "gfx/SKPathData.h"
#include "gfx/SKPathIterator.h"
#include "gfx/geom/Curves.h"

namespace gfx {

using geom::Conic;

// ---- Tight bounds

SKRect SKPath::TightBounds() const {
    const Data& d = *m_data;
    if (d.verbs.empty() || d.points.empty()) return {};
    if ((d.segmentMask & ~uint8_t(SKPathSegmentMask::Line)) == 0) return Bounds();
    SKPoint first = d.points[0];
    float minX = first.x, minY = first.y, maxX = first.x, maxY = first.y;
    auto include = [&](SKPoint p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    RawIterator it(*this);
    SKPoint pts[4];
    for (SKPathVerb v; (v = it.Next(pts)) != SKPathVerb::Done;) {
        float t[2];
        switch (v) {
            case SKPathVerb::Move: include(pts[0]); break;
            case SKPathVerb::Line: include(pts[1]); break;
            case SKPathVerb::Quad:
                include(pts[2]);
                for (int axis = 0; axis < 2; ++axis)
                    if (geom::QuadExtrema(pts, axis, t)) include(geom::EvalQuad(pts, t[0]));
                break;
            case SKPathVerb::Conic: {
                Conic c(pts[0], pts[1], pts[2], it.ConicWeight());
                include(pts[2]);
                for (int axis = 0; axis < 2; ++axis) {
                    int n = geom::ConicExtrema(c, axis, t);
                    for (int i = 0; i < n; ++i) include(c.Eval(t[i]));
                }
                break;
            }
            case SKPathVerb::Cubic:
                include(pts[3]);
                for (int axis = 0; axis < 2; ++axis) {
                    int n = geom::CubicExtrema(pts, axis, t);
                    for (int i = 0; i < n; ++i) include(geom::EvalCubic(pts, t[i]));
                }
                break;
            default: break;
        }
    }
    return {minX, minY, maxX, maxY};
}

// ---- Containment

namespace {

bool Between(float a, float b, float c) { return (a - b) * (c - b) <= 0; }

// A point on a horizontal edge (excluding its end) or at a segment's start counts as on the curve.
bool CheckOnCurve(float x, float y, SKPoint start, SKPoint end) {
    if (start.y == end.y) return Between(start.x, x, end.x) && x != end.x;
    return x == start.x && y == start.y;
}

// A y-monotonic piece of a segment.
struct Piece {
    SKPathVerb verb;
    SKPoint p[4];
    float w = 1;
    int Last() const { return verb == SKPathVerb::Line ? 1 : verb == SKPathVerb::Cubic ? 3 : 2; }
    SKPoint Eval(float t) const {
        switch (verb) {
            case SKPathVerb::Line: return geom::Lerp(p[0], p[1], t);
            case SKPathVerb::Quad: return geom::EvalQuad(p, t);
            case SKPathVerb::Conic: return Conic(p[0], p[1], p[2], w).Eval(t);
            default: return geom::EvalCubic(p, t);
        }
    }
    SKPoint Tangent(float t) const {
        switch (verb) {
            case SKPathVerb::Line: return p[1] - p[0];
            case SKPathVerb::Quad: return geom::EvalQuadTangent(p, t);
            case SKPathVerb::Conic: return Conic(p[0], p[1], p[2], w).Tangent(t);
            default: return geom::EvalCubicTangent(p, t);
        }
    }
    // Parameters in [0, 1] where the piece crosses the horizontal line at y (monotonic pieces: at most one).
    int SolveY(float y, float t[2]) const {
        float y0 = p[0].y, yn = p[Last()].y;
        switch (verb) {
            case SKPathVerb::Line:
                if (y0 == yn) return 0;
                t[0] = (y - y0) / (yn - y0);
                return 1;
            case SKPathVerb::Quad:
                return geom::FindUnitQuadRoots(p[0].y - 2 * p[1].y + p[2].y, 2 * (p[1].y - p[0].y), p[0].y - y, t);
            case SKPathVerb::Conic: {
                float Y0 = p[0].y - y, Y1 = p[1].y - y, Y2 = p[2].y - y;
                return geom::FindUnitQuadRoots(Y0 - 2 * w * Y1 + Y2, 2 * (w * Y1 - Y0), Y0, t);
            }
            default: {
                if ((y0 - y) * (yn - y) > 0) return 0;
                double lo = 0, hi = 1;
                bool rising = yn > y0;
                for (int i = 0; i < 60; ++i) {
                    double mid = (lo + hi) / 2;
                    float ym = geom::EvalCubic(p, static_cast<float>(mid)).y;
                    if ((ym < y) == rising)
                        lo = mid;
                    else
                        hi = mid;
                }
                t[0] = static_cast<float>((lo + hi) / 2);
                return 1;
            }
        }
    }
};

void AddPieces(SKPathVerb verb, const SKPoint* pts, float w, std::vector<Piece>& out) {
    Piece whole{verb, {}, w};
    for (int i = 0; i <= whole.Last(); ++i) whole.p[i] = pts[i];
    if (verb == SKPathVerb::Line) {
        out.push_back(whole);
        return;
    }
    float t[2];
    int n = 0;
    if (verb == SKPathVerb::Quad)
        n = geom::QuadExtrema(pts, 1, t);
    else if (verb == SKPathVerb::Cubic)
        n = geom::CubicExtrema(pts, 1, t);
    else
        n = geom::ConicExtrema(Conic(pts[0], pts[1], pts[2], w), 1, t);
    Piece rest = whole;
    float done = 0;
    for (int i = 0; i < n; ++i) {
        float local = (t[i] - done) / (1 - done);
        if (!(local > 0 && local < 1)) continue;
        Piece a = rest, b = rest;
        if (verb == SKPathVerb::Quad) {
            SKPoint dst[5];
            geom::ChopQuadAt(rest.p, local, dst);
            // The chop point is the extremum: flatten its neighbours so both halves stay monotonic.
            dst[1].y = dst[3].y = dst[2].y;
            a.p[0] = dst[0], a.p[1] = dst[1], a.p[2] = dst[2];
            b.p[0] = dst[2], b.p[1] = dst[3], b.p[2] = dst[4];
        } else if (verb == SKPathVerb::Cubic) {
            SKPoint dst[7];
            geom::ChopCubicAt(rest.p, local, dst);
            dst[2].y = dst[4].y = dst[3].y;
            for (int k = 0; k < 4; ++k) a.p[k] = dst[k], b.p[k] = dst[k + 3];
        } else {
            Conic halves[2];
            if (!Conic(rest.p[0], rest.p[1], rest.p[2], rest.w).ChopAt(local, halves)) continue;
            halves[0].pts[1].y = halves[1].pts[1].y = halves[0].pts[2].y;
            for (int k = 0; k < 3; ++k) a.p[k] = halves[0].pts[k], b.p[k] = halves[1].pts[k];
            a.w = halves[0].w;
            b.w = halves[1].w;
        }
        out.push_back(a);
        rest = b;
        done = t[i];
    }
    out.push_back(rest);
}

int WindingMono(const Piece& pc, float x, float y, int& onCurveCount) {
    SKPoint start = pc.p[0], end = pc.p[pc.Last()];
    float y0 = start.y, y1 = end.y;
    int dir = 1;
    if (y0 > y1) {
        std::swap(y0, y1);
        dir = -1;
    }
    if (y < y0 || y > y1) return 0;
    if (CheckOnCurve(x, y, start, end)) {
        onCurveCount += 1;
        return 0;
    }
    if (y == y1) return 0;
    if (pc.verb == SKPathVerb::Line) {
        float cross = (end.x - start.x) * (y - start.y) - (end.y - start.y) * (x - start.x);
        if (cross == 0) {
            if (x != end.x || y != end.y) onCurveCount += 1;
            return 0;
        }
        return (cross > 0 ? 1 : -1) == dir ? 0 : dir;
    }
    float minX = pc.p[0].x, maxX = pc.p[0].x;
    for (int i = 1; i <= pc.Last(); ++i) {
        minX = std::min(minX, pc.p[i].x);
        maxX = std::max(maxX, pc.p[i].x);
    }
    if (x < minX) return 0;
    if (x > maxX) return dir;
    float t[2];
    float xt;
    int n = pc.SolveY(y, t);
    if (n == 0)
        xt = dir == 1 ? start.x : end.x; // only when y equals the start's y
    else
        xt = pc.Eval(t[0]).x;
    if (geom::NearlyEqual(xt, x)) {
        if (x != end.x || y != end.y) {
            onCurveCount += 1;
            return 0;
        }
    }
    return xt < x ? dir : 0;
}

void CollectTangents(const Piece& pc, float x, float y, std::vector<SKPoint>& tangents) {
    if (pc.verb == SKPathVerb::Line) {
        SKPoint a = pc.p[0], b = pc.p[1];
        if (!Between(a.y, y, b.y) || !Between(a.x, x, b.x)) return;
        float dx = b.x - a.x, dy = b.y - a.y;
        if (!geom::NearlyEqual((x - a.x) * dy, dx * (y - a.y))) return;
        tangents.push_back({dx, dy});
        return;
    }
    float t[2];
    int n = pc.SolveY(y, t);
    for (int i = 0; i < n; ++i) {
        if (!(t[i] > 0 && t[i] < 1)) continue;
        if (!geom::NearlyEqual(x, pc.Eval(t[i]).x)) continue;
        tangents.push_back(pc.Tangent(t[i]));
    }
}

} // namespace

bool SKPath::Contains(float x, float y) const {
    bool inverse = IsInverseFillType();
    if (IsEmpty()) return inverse;
    SKRect b = Bounds();
    if (!(x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)) return inverse;

    std::vector<Piece> pieces;
    Iterator it(*this, true);
    SKPoint pts[4];
    for (SKPathVerb v; (v = it.Next(pts)) != SKPathVerb::Done;) {
        if (v == SKPathVerb::Move || v == SKPathVerb::Close) continue;
        AddPieces(v, pts, it.ConicWeight(), pieces);
    }
    int w = 0, onCurveCount = 0;
    for (const auto& pc : pieces) w += WindingMono(pc, x, y, onCurveCount);
    bool evenOdd = IsEvenOdd(m_fillType);
    if (evenOdd) w &= 1;
    if (w) return !inverse;
    if (onCurveCount <= 1) return (onCurveCount != 0) != inverse;
    if ((onCurveCount & 1) || evenOdd) return ((onCurveCount & 1) != 0) != inverse;
    // On an even number of edges under the winding rule: the point is inside unless those edges
    // cancel out, i.e. pairs run along the same line in opposite directions.
    std::vector<SKPoint> tangents;
    for (const auto& pc : pieces) {
        size_t old = tangents.size();
        CollectTangents(pc, x, y, tangents);
        for (size_t k = old; k < tangents.size();) {
            SKPoint tan = tangents[k];
            if (geom::NearlyZero(tan.LengthSquared())) {
                tangents.erase(tangents.begin() + long(k));
                continue;
            }
            bool removed = false;
            for (size_t j = 0; j < k; ++j) {
                SKPoint test = tangents[j];
                if (geom::NearlyZero(SKPoint::Cross(test, tan)) && tan.x * test.x <= 0 && tan.y * test.y <= 0) {
                    tangents.erase(tangents.begin() + long(k));
                    tangents.erase(tangents.begin() + long(j));
                    removed = true;
                    break;
                }
            }
            if (!removed)
                ++k;
            else
                break;
        }
    }
    return !tangents.empty() != inverse;
}

// ---- Rectangle and convexity tests

bool SKPath::IsRect(SKRect* rect, bool* isClosed, SKPathDirection* direction) const {
    const Data& d = *m_data;
    std::vector<SKPoint> pts;
    bool closed = false, started = false, ended = false;
    size_t pi = 0;
    for (auto v : d.verbs) {
        int n = PointsInVerb(v);
        switch (v) {
            case SKPathVerb::Move:
                if (ended || (started && pts.size() > 1)) {
                    ended = true; // only trailing moves may follow the contour
                } else {
                    pts.assign(1, d.points[pi]);
                    started = true;
                }
                break;
            case SKPathVerb::Line:
                if (ended) return false;
                pts.push_back(d.points[pi]);
                break;
            case SKPathVerb::Close:
                if (ended) return false;
                closed = true;
                ended = true;
                break;
            default: return false;
        }
        pi += size_t(n);
    }
    if (pts.size() < 3) return false;
    // Drop repeated points and merge runs along one direction.
    std::vector<SKPoint> v;
    for (auto p : pts)
        if (v.empty() || v.back() != p) v.push_back(p);
    if (v.size() > 1 && v.back() == v.front())
        v.pop_back();
    else if (!closed)
        return false;
    auto collinearSameDir = [](SKPoint a, SKPoint b, SKPoint c) {
        SKPoint e1 = b - a, e2 = c - b;
        return SKPoint::Cross(e1, e2) == 0 && SKPoint::Dot(e1, e2) > 0;
    };
    bool changed = true;
    while (changed && v.size() > 4) {
        changed = false;
        for (size_t i = 0; i < v.size(); ++i) {
            size_t n = v.size();
            if (collinearSameDir(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) {
                v.erase(v.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    if (v.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        SKPoint e = v[(i + 1) % 4] - v[i];
        SKPoint next = v[(i + 2) % 4] - v[(i + 1) % 4];
        bool horizontal = e.y == 0 && e.x != 0, vertical = e.x == 0 && e.y != 0;
        if (!horizontal && !vertical) return false;
        // Edges alternate and the opposite edge runs back.
        if ((horizontal && !(next.x == 0 && next.y != 0)) || (vertical && !(next.y == 0 && next.x != 0))) return false;
    }
    SKPoint e0 = v[1] - v[0], e2 = v[3] - v[2];
    if (SKPoint::Dot(e0, e2) >= 0 || e0.x + e2.x != 0 || e0.y + e2.y != 0) return false;
    if (rect) {
        *rect = SKRect(v[0].x, v[0].y, v[2].x, v[2].y).Standardized();
    }
    if (isClosed) *isClosed = closed;
    if (direction)
        *direction = SKPoint::Cross(v[1] - v[0], v[2] - v[1]) > 0 ? SKPathDirection::Clockwise
                                                                  : SKPathDirection::CounterClockwise;
    return true;
}

bool SKPath::IsConvex() const {
    const Data& d = *m_data;
    if (!d.finite) return false;
    // One contour (trailing moves allowed).
    std::vector<SKPoint> pts;
    size_t pi = 0;
    int contours = 0;
    for (size_t vi = 0; vi < d.verbs.size(); ++vi) {
        SKPathVerb v = d.verbs[vi];
        if (v == SKPathVerb::Move) {
            bool trailing = true;
            for (size_t k = vi + 1; k < d.verbs.size(); ++k)
                if (d.verbs[k] != SKPathVerb::Move) trailing = false;
            if (!trailing || contours == 0) {
                if (++contours > 1) return false;
                pts.push_back(d.points[pi]);
            }
        } else {
            for (int k = 0; k < PointsInVerb(v); ++k) pts.push_back(d.points[pi + size_t(k)]);
        }
        pi += size_t(PointsInVerb(v));
    }
    std::vector<SKPoint> v;
    for (auto p : pts)
        if (v.empty() || v.back() != p) v.push_back(p);
    if (v.size() > 1 && v.back() == v.front()) v.pop_back();
    if (v.size() < 3) return true;
    int sign = 0;
    double turn = 0;
    size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        SKPoint e1 = v[(i + 1) % n] - v[i];
        SKPoint e2 = v[(i + 2) % n] - v[(i + 1) % n];
        double cross = double(e1.x) * e2.y - double(e1.y) * e2.x;
        double dot = double(e1.x) * e2.x + double(e1.y) * e2.y;
        if (cross == 0) {
            if (dot < 0) return false; // turns straight back
            continue;
        }
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
        turn += std::atan2(cross, dot);
    }
    return std::fabs(turn) <= 2 * M_PI + 1e-3;
}

} // namespace gfx
