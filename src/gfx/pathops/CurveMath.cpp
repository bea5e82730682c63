#include "gfx/pathops/CurveMath.h"

#include <algorithm>
#include <cmath>

namespace gfx::pathops {

namespace {

OpPoint Lerp(OpPoint a, OpPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

struct HPoint {
    double x, y, w;
};

HPoint HLerp(HPoint a, HPoint b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t};
}

// De Casteljau on up to four control points; keeps the part after t (right) or before t (left).
template <typename P, typename L>
void SplitRight(P* p, int n, double t, L lerp) {
    for (int k = 1; k < n; ++k)
        for (int i = 0; i < n - k; ++i) p[i] = lerp(p[i], p[i + 1], t);
}

template <typename P, typename L>
void SplitLeft(P* p, int n, double t, L lerp) {
    for (int k = 1; k < n; ++k)
        for (int i = n - 1; i >= k; --i) p[i] = lerp(p[i - 1], p[i], t);
}

template <typename P, typename L>
void Section(P* p, int n, double t0, double t1, L lerp) {
    // Keep [t0, t1] with t0 < t1: cut at t1, then at t0 rescaled into the left part.
    SplitLeft(p, n, t1, lerp);
    if (t1 > 0) SplitRight(p, n, t0 / t1, lerp);
}

} // namespace

OpPoint CurveMath::Eval(const OpSegment& s, double t) {
    const OpPoint* p = s.pts;
    switch (s.verb) {
        case OpVerb::Line: return Lerp(p[0], p[1], t);
        case OpVerb::Quad: {
            double u = 1 - t;
            return {u * u * p[0].x + 2 * u * t * p[1].x + t * t * p[2].x,
                    u * u * p[0].y + 2 * u * t * p[1].y + t * t * p[2].y};
        }
        case OpVerb::Conic: {
            double u = 1 - t, w = s.weight;
            double a = u * u, b = 2 * u * t * w, c = t * t;
            double d = a + b + c;
            return {(a * p[0].x + b * p[1].x + c * p[2].x) / d, (a * p[0].y + b * p[1].y + c * p[2].y) / d};
        }
        case OpVerb::Cubic: {
            double u = 1 - t;
            double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
                    a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
        }
    }
    return p[0];
}

OpSegment CurveMath::Sub(const OpSegment& s, double t0, double t1) {
    bool reversed = t0 > t1;
    if (reversed) std::swap(t0, t1);
    OpSegment r = s;
    int n = s.Last() + 1;
    if (s.verb == OpVerb::Conic) {
        HPoint h[3] = {{s.pts[0].x, s.pts[0].y, 1},
                       {s.pts[1].x * s.weight, s.pts[1].y * s.weight, s.weight},
                       {s.pts[2].x, s.pts[2].y, 1}};
        Section(h, 3, t0, t1, HLerp);
        for (int i = 0; i < 3; ++i) r.pts[i] = {h[i].x / h[i].w, h[i].y / h[i].w};
        r.weight = h[1].w / std::sqrt(h[0].w * h[2].w);
    } else {
        Section(r.pts, n, t0, t1, Lerp);
    }
    if (reversed) std::reverse(r.pts, r.pts + n);
    return r;
}

int CurveMath::FlattenCount(const OpSegment& s, double tol) {
    const OpPoint* p = s.pts;
    auto dd = [](OpPoint a, OpPoint b, OpPoint c) { return std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y); };
    double n = 1;
    switch (s.verb) {
        case OpVerb::Line: return 1;
        case OpVerb::Quad: n = std::sqrt(dd(p[0], p[1], p[2]) / (4 * tol)); break;
        case OpVerb::Conic: {
            // A conic bends at most like the quadratic with its control point pulled by the weight.
            double w = std::max(s.weight, 1.0);
            n = std::sqrt(w * dd(p[0], p[1], p[2]) / (4 * tol)) * (s.weight < 1 ? 1.0 : 1.5);
            break;
        }
        case OpVerb::Cubic: n = std::sqrt(0.75 * std::max(dd(p[0], p[1], p[2]), dd(p[1], p[2], p[3])) / tol); break;
    }
    if (!(n < 4096)) return 4096;
    return std::max(1, static_cast<int>(std::ceil(n)));
}

double CurveMath::Project(const OpSegment& s, OpPoint p, double t, double lo, double hi) {
    if (s.verb == OpVerb::Line) {
        double dx = s.pts[1].x - s.pts[0].x, dy = s.pts[1].y - s.pts[0].y;
        double len2 = dx * dx + dy * dy;
        if (len2 == 0) return t;
        t = ((p.x - s.pts[0].x) * dx + (p.y - s.pts[0].y) * dy) / len2;
        return std::clamp(t, lo, hi);
    }
    const double h = 1e-5;
    for (int i = 0; i < 4; ++i) {
        OpPoint b = Eval(s, t), b1 = Eval(s, t + h), b0 = Eval(s, t - h);
        double d1x = (b1.x - b0.x) / (2 * h), d1y = (b1.y - b0.y) / (2 * h);
        double d2x = (b1.x - 2 * b.x + b0.x) / (h * h), d2y = (b1.y - 2 * b.y + b0.y) / (h * h);
        double ex = b.x - p.x, ey = b.y - p.y;
        double num = ex * d1x + ey * d1y;
        double den = d1x * d1x + d1y * d1y + ex * d2x + ey * d2y;
        if (!(den > 0)) break;
        double nt = std::clamp(t - num / den, lo, hi);
        if (std::abs(nt - t) < 1e-12) {
            t = nt;
            break;
        }
        t = nt;
    }
    return t;
}

bool CurveMath::Intersect(const OpSegment& a, const OpSegment& b, double& s, double& t, double window) {
    const double s0 = s, t0 = t, h = 1e-6;
    auto d1 = [h](const OpSegment& seg, double u) {
        OpPoint p1 = Eval(seg, std::min(1.0, u + h)), p0 = Eval(seg, std::max(0.0, u - h));
        double span = std::min(1.0, u + h) - std::max(0.0, u - h);
        return OpPoint{(p1.x - p0.x) / span, (p1.y - p0.y) / span};
    };
    for (int i = 0; i < 10; ++i) {
        OpPoint pa = Eval(a, s), pb = Eval(b, t);
        double fx = pa.x - pb.x, fy = pa.y - pb.y;
        OpPoint da = d1(a, s), db = d1(b, t);
        // Solve [da, -db] * (ds, dt) = -f.
        double det = -da.x * db.y + da.y * db.x;
        if (!(std::abs(det) > 1e-18)) return false;
        double ds = (-fx * -db.y - (-fy) * -db.x) / det;
        double dt = (da.x * -fy - da.y * -fx) / det;
        s += ds;
        t += dt;
        if (!(std::abs(s - s0) <= window && std::abs(t - t0) <= window && s >= 0 && s <= 1 && t >= 0 && t <= 1))
            return false;
        if (std::abs(ds) < 1e-12 && std::abs(dt) < 1e-12) break;
    }
    OpPoint pa = Eval(a, s), pb = Eval(b, t);
    double err = std::hypot(pa.x - pb.x, pa.y - pb.y);
    double size = std::max({std::abs(pa.x), std::abs(pa.y), 1.0});
    return err <= size * 1e-9;
}

} // namespace gfx::pathops
