#include "gfx/geom/Curves.h"

#include <algorithm>
#include <cmath>

namespace gfx::geom {

namespace {

// Stores n / d when it lies strictly inside (0, 1).
int ValidUnitDivide(float numer, float denom, float* ratio) {
    if (numer < 0) {
        numer = -numer;
        denom = -denom;
    }
    if (denom == 0 || numer == 0 || numer >= denom) return 0;
    float r = numer / denom;
    if (std::isnan(r) || r == 0) return 0;
    *ratio = r;
    return 1;
}

} // namespace

int FindUnitQuadRoots(float A, float B, float C, float roots[2]) {
    if (A == 0) return ValidUnitDivide(-C, B, roots);
    float* r = roots;
    double dr = double(B) * B - 4.0 * double(A) * C;
    if (dr < 0) return 0;
    dr = std::sqrt(dr);
    float R = static_cast<float>(dr);
    if (!std::isfinite(R)) return 0;
    float Q = (B < 0) ? -(B - R) / 2 : -(B + R) / 2;
    r += ValidUnitDivide(Q, A, r);
    r += ValidUnitDivide(C, Q, r);
    int n = int(r - roots);
    if (n == 2) {
        if (roots[0] > roots[1])
            std::swap(roots[0], roots[1]);
        else if (roots[0] == roots[1])
            n = 1;
    }
    return n;
}

SKPoint EvalQuad(const SKPoint p[3], float t) {
    float mt = 1 - t;
    return {mt * mt * p[0].x + 2 * mt * t * p[1].x + t * t * p[2].x,
            mt * mt * p[0].y + 2 * mt * t * p[1].y + t * t * p[2].y};
}

SKPoint EvalQuadTangent(const SKPoint p[3], float t) {
    if ((t == 0 && p[0] == p[1]) || (t == 1 && p[1] == p[2])) return p[2] - p[0];
    SKPoint b = p[1] - p[0];
    SKPoint a = p[2] - p[1] - b;
    SKPoint T = a * t + b;
    return T + T;
}

void ChopQuadAt(const SKPoint p[3], float t, SKPoint dst[5]) {
    SKPoint p01 = Lerp(p[0], p[1], t), p12 = Lerp(p[1], p[2], t);
    dst[0] = p[0];
    dst[1] = p01;
    dst[2] = Lerp(p01, p12, t);
    dst[3] = p12;
    dst[4] = p[2];
}

SKPoint EvalCubic(const SKPoint p[4], float t) {
    float mt = 1 - t;
    float a = mt * mt * mt, b = 3 * mt * mt * t, c = 3 * mt * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

SKPoint EvalCubicTangent(const SKPoint p[4], float t) {
    if ((t == 0 && p[0] == p[1]) || (t == 1 && p[2] == p[3])) {
        SKPoint v = t == 0 ? p[2] - p[0] : p[3] - p[1];
        if (v.x == 0 && v.y == 0) v = p[3] - p[0];
        return v;
    }
    SKPoint A = p[3] + (p[1] - p[2]) * 3 - p[0];
    SKPoint B = (p[2] - p[1] * 2 + p[0]) * 2;
    SKPoint C = p[1] - p[0];
    return (A * t + B) * t + C;
}

void ChopCubicAt(const SKPoint p[4], float t, SKPoint dst[7]) {
    SKPoint ab = Lerp(p[0], p[1], t), bc = Lerp(p[1], p[2], t), cd = Lerp(p[2], p[3], t);
    SKPoint abc = Lerp(ab, bc, t), bcd = Lerp(bc, cd, t);
    dst[0] = p[0];
    dst[1] = ab;
    dst[2] = abc;
    dst[3] = Lerp(abc, bcd, t);
    dst[4] = bcd;
    dst[5] = cd;
    dst[6] = p[3];
}

int FindCubicInflections(const SKPoint p[4], float t[2]) {
    float Ax = p[1].x - p[0].x, Ay = p[1].y - p[0].y;
    float Bx = p[2].x - 2 * p[1].x + p[0].x, By = p[2].y - 2 * p[1].y + p[0].y;
    float Cx = p[3].x + 3 * (p[1].x - p[2].x) - p[0].x, Cy = p[3].y + 3 * (p[1].y - p[2].y) - p[0].y;
    return FindUnitQuadRoots(Bx * Cy - By * Cx, Ax * Cy - Ay * Cx, Ax * By - Ay * Bx, t);
}

float FindCubicCusp(const SKPoint p[4]) {
    // When an adjacent control point matches its end point the curve only looks like it has a cusp there.
    if (p[0] == p[1] || p[2] == p[3]) return -1;
    SKPoint A = p[3] + (p[1] - p[2]) * 3 - p[0];
    SKPoint B = (p[2] - p[1] * 2 + p[0]) * 2;
    SKPoint C = p[1] - p[0];
    float scale = 0;
    for (int i = 1; i < 4; ++i) scale = std::max({scale, std::fabs(p[i].x - p[0].x), std::fabs(p[i].y - p[0].y)});
    if (scale == 0) return -1;
    float tol = scale * 1e-4f;
    float roots[2];
    for (int axis = 0; axis < 2; ++axis) {
        float a = axis == 0 ? A.x : A.y, b = axis == 0 ? B.x : B.y, c = axis == 0 ? C.x : C.y;
        int n = FindUnitQuadRoots(a, b, c, roots);
        for (int i = 0; i < n; ++i) {
            SKPoint d = (A * roots[i] + B) * roots[i] + C;
            if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol) return roots[i];
        }
    }
    return -1;
}

// ---- Conic

SKPoint Conic::Eval(float t) const {
    double mt = 1.0 - t;
    double a = mt * mt, b = 2.0 * w * t * mt, c = double(t) * t;
    double den = a + b + c;
    return {static_cast<float>((a * pts[0].x + b * pts[1].x + c * pts[2].x) / den),
            static_cast<float>((a * pts[0].y + b * pts[1].y + c * pts[2].y) / den)};
}

SKPoint Conic::Tangent(float t) const {
    if ((t == 0 && pts[0] == pts[1]) || (t == 1 && pts[1] == pts[2])) return pts[2] - pts[0];
    SKPoint p20 = pts[2] - pts[0], p10 = pts[1] - pts[0];
    SKPoint C = p10 * w;
    SKPoint A = p20 * w - p20;
    SKPoint B = p20 - C - C;
    return (A * t + B) * t + C;
}

namespace {
struct H3 {
    double x, y, z;
};
H3 LerpH(const H3& a, const H3& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
} // namespace

bool Conic::ChopAt(float t, Conic dst[2]) const {
    H3 p0{pts[0].x, pts[0].y, 1}, p1{double(pts[1].x) * w, double(pts[1].y) * w, w}, p2{pts[2].x, pts[2].y, 1};
    H3 a = LerpH(p0, p1, t), c = LerpH(p1, p2, t), b = LerpH(a, c, t);
    auto proj = [](const H3& h) { return SKPoint(static_cast<float>(h.x / h.z), static_cast<float>(h.y / h.z)); };
    dst[0].pts[0] = pts[0];
    dst[0].pts[1] = proj(a);
    dst[0].pts[2] = dst[1].pts[0] = proj(b);
    dst[1].pts[1] = proj(c);
    dst[1].pts[2] = pts[2];
    double root = std::sqrt(b.z);
    dst[0].w = static_cast<float>(a.z / root);
    dst[1].w = static_cast<float>(c.z / root);
    for (int i = 0; i < 2; ++i)
        for (auto& p : dst[i].pts)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return std::isfinite(dst[0].w) && std::isfinite(dst[1].w);
}

void Conic::ChopAt(float t1, float t2, Conic& dst) const {
    if (t1 == 0 || t2 == 1) {
        if (t1 == 0 && t2 == 1) {
            dst = *this;
            return;
        }
        Conic pair[2];
        if (ChopAt(t1 != 0 ? t1 : t2, pair)) {
            dst = pair[t1 != 0 ? 1 : 0];
            return;
        }
    }
    // Evaluate numerator and denominator at t1, the middle and t2, then rebuild the middle control.
    auto numer = [&](double t) {
        double mt = 1 - t;
        return H3{mt * mt * pts[0].x + 2 * t * mt * w * pts[1].x + t * t * pts[2].x,
                  mt * mt * pts[0].y + 2 * t * mt * w * pts[1].y + t * t * pts[2].y, mt * mt + 2 * t * mt * w + t * t};
    };
    H3 a = numer(t1), d = numer((double(t1) + t2) / 2), c = numer(t2);
    H3 b{2 * d.x - (a.x + c.x) / 2, 2 * d.y - (a.y + c.y) / 2, 2 * d.z - (a.z + c.z) / 2};
    dst.pts[0] = {static_cast<float>(a.x / a.z), static_cast<float>(a.y / a.z)};
    dst.pts[1] = {static_cast<float>(b.x / b.z), static_cast<float>(b.y / b.z)};
    dst.pts[2] = {static_cast<float>(c.x / c.z), static_cast<float>(c.y / c.z)};
    dst.w = static_cast<float>(b.z / std::sqrt(a.z * c.z));
}

void Conic::Chop(Conic dst[2]) const {
    float scale = 1 / (1 + w);
    float newW = std::sqrt(0.5f + w * 0.5f);
    SKPoint wp1 = pts[1] * w;
    SKPoint m = (pts[0] + wp1 * 2 + pts[2]) * scale * 0.5f;
    dst[0].pts[0] = pts[0];
    dst[0].pts[1] = (pts[0] + wp1) * scale;
    dst[0].pts[2] = dst[1].pts[0] = m;
    dst[1].pts[1] = (wp1 + pts[2]) * scale;
    dst[1].pts[2] = pts[2];
    dst[0].w = dst[1].w = newW;
}

int Conic::ComputeQuadPow2(float tol) const {
    if (tol < 0 || !std::isfinite(tol)) return 0;
    for (const auto& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    float a = w - 1;
    float k = a / (4 * (2 + a));
    float x = k * (pts[0].x - 2 * pts[1].x + pts[2].x);
    float y = k * (pts[0].y - 2 * pts[1].y + pts[2].y);
    float error = std::sqrt(x * x + y * y);
    int pow2 = 0;
    for (; pow2 < 5; ++pow2) {
        if (error <= tol) break;
        error *= 0.25f;
    }
    return pow2;
}

static SKPoint* Subdivide(const Conic& src, SKPoint* pts, int level) {
    if (level == 0) {
        *pts++ = src.pts[1];
        *pts++ = src.pts[2];
        return pts;
    }
    Conic dst[2];
    src.Chop(dst);
    const float startY = src.pts[0].y, endY = src.pts[2].y;
    // Keep the halves monotonic in y when the source is, so rounding does not invent extrema.
    if ((startY <= src.pts[1].y && src.pts[1].y <= endY) || (startY >= src.pts[1].y && src.pts[1].y >= endY)) {
        float midY = dst[0].pts[2].y;
        if (!((startY <= midY && midY <= endY) || (startY >= midY && midY >= endY))) {
            float closerY = std::fabs(midY - startY) < std::fabs(midY - endY) ? startY : endY;
            dst[0].pts[2].y = dst[1].pts[0].y = closerY;
        }
        if (!((startY <= dst[0].pts[1].y && dst[0].pts[1].y <= dst[0].pts[2].y) ||
              (startY >= dst[0].pts[1].y && dst[0].pts[1].y >= dst[0].pts[2].y)))
            dst[0].pts[1].y = startY;
        if (!((dst[1].pts[0].y <= dst[1].pts[1].y && dst[1].pts[1].y <= endY) ||
              (dst[1].pts[0].y >= dst[1].pts[1].y && dst[1].pts[1].y >= endY)))
            dst[1].pts[1].y = endY;
    }
    --level;
    pts = Subdivide(dst[0], pts, level);
    return Subdivide(dst[1], pts, level);
}

int Conic::ChopIntoQuadsPow2(SKPoint out[], int pow2) const {
    out[0] = pts[0];
    Subdivide(*this, out + 1, pow2);
    int quads = 1 << pow2;
    int count = 1 + 2 * quads;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y)) {
            for (int j = 1; j < count - 1; ++j) out[j] = pts[1];
            out[count - 1] = pts[2];
            break;
        }
    }
    return quads;
}

int QuadExtrema(const SKPoint p[3], int axis, float t[1]) {
    float a = axis == 0 ? p[0].x : p[0].y, b = axis == 0 ? p[1].x : p[1].y, c = axis == 0 ? p[2].x : p[2].y;
    return ValidUnitDivide(a - b, a - b - b + c, t);
}

int CubicExtrema(const SKPoint p[4], int axis, float t[2]) {
    float a = axis == 0 ? p[0].x : p[0].y, b = axis == 0 ? p[1].x : p[1].y;
    float c = axis == 0 ? p[2].x : p[2].y, d = axis == 0 ? p[3].x : p[3].y;
    float A = d - a + 3 * (b - c);
    float B = 2 * (a - b - b + c);
    float C = b - a;
    return FindUnitQuadRoots(A, B, C, t);
}

int ConicExtrema(const Conic& c, int axis, float t[2]) {
    // Derivative numerator of the rational curve: a quadratic in t.
    float p0 = axis == 0 ? c.pts[0].x : c.pts[0].y;
    float p1 = axis == 0 ? c.pts[1].x : c.pts[1].y;
    float p2 = axis == 0 ? c.pts[2].x : c.pts[2].y;
    float p20 = p2 - p0, p10 = p1 - p0, wP10 = c.w * p10;
    float A = c.w * p20 - p20;
    float B = p20 - 2 * wP10;
    float C = wP10;
    return FindUnitQuadRoots(A, B, C, t);
}

int BuildUnitArc(SKPoint uStart, SKPoint uStop, bool clockwise, float rx, float ry, SKPoint centre, Conic dst[5]) {
    float x = SKPoint::Dot(uStart, uStop);
    float y = SKPoint::Cross(uStart, uStop);
    float absY = std::fabs(y);
    if (absY <= kNearlyZero && x > 0 && ((y >= 0 && clockwise) || (y <= 0 && !clockwise))) return 0;
    if (!clockwise) y = -y;
    int quadrant = 0;
    if (y == 0) {
        quadrant = 2;
    } else if (x == 0) {
        quadrant = y > 0 ? 1 : 3;
    } else {
        if (y < 0) quadrant += 2;
        if ((x < 0) != (y < 0)) quadrant += 1;
    }
    static const SKPoint quadrantPts[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    int count = quadrant;
    for (int i = 0; i < count; ++i)
        dst[i] = Conic(quadrantPts[i * 2], quadrantPts[i * 2 + 1], quadrantPts[i * 2 + 2], kRoot2Over2);
    SKPoint finalP{x, y};
    SKPoint lastQ = quadrantPts[quadrant * 2];
    float dot = SKPoint::Dot(lastQ, finalP);
    if (dot < 1) {
        SKPoint offCurve = lastQ + finalP;
        float cosThetaOver2 = std::sqrt((1 + dot) / 2);
        float len = offCurve.Length();
        if (len > 0) offCurve = offCurve * ((1 / cosThetaOver2) / len);
        if (!EqualsWithinTolerance(lastQ, offCurve)) {
            dst[count] = Conic(lastQ, offCurve, finalP, cosThetaOver2);
            ++count;
        }
    }
    // Rotate so (1, 0) lands on uStart, mirroring first for counter-clockwise arcs; then scale and move.
    float s = uStart.y, c = uStart.x, flip = clockwise ? 1.0f : -1.0f;
    for (int i = 0; i < count; ++i) {
        for (auto& p : dst[i].pts) {
            float px = p.x, py = p.y * flip;
            float ux = c * px - s * py, uy = s * px + c * py;
            p = {centre.x + ux * rx, centre.y + uy * ry};
        }
    }
    return count;
}

} // namespace gfx::geom
