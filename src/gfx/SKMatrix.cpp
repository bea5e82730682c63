#include "gfx/SKMatrix.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
constexpr float kNearlyZero = 1.0f / 4096;
float SnapToZero(float v) { return std::fabs(v) <= kNearlyZero ? 0.0f : v; }
} // namespace

SKMatrix SKMatrix::CreateRotation(float radians) { return CreateRotation(radians, 0, 0); }

SKMatrix SKMatrix::CreateRotation(float radians, float px, float py) {
    if (radians == 0) return {};
    float s = SnapToZero(std::sin(radians));
    float c = SnapToZero(std::cos(radians));
    return CreateSinCos(s, c, px, py);
}

SKMatrix SKMatrix::CreateRotationDegrees(float degrees) { return CreateRotationDegrees(degrees, 0, 0); }

SKMatrix SKMatrix::CreateRotationDegrees(float degrees, float px, float py) {
    return CreateRotation(degrees * static_cast<float>(M_PI / 180.0), px, py);
}

SKMatrix SKMatrix::Concat(const SKMatrix& a, const SKMatrix& b) {
    const float A[9] = {a.scaleX, a.skewX, a.transX, a.skewY, a.scaleY, a.transY, a.persp0, a.persp1, a.persp2};
    const float B[9] = {b.scaleX, b.skewX, b.transX, b.skewY, b.scaleY, b.transY, b.persp0, b.persp1, b.persp2};
    float R[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            R[r * 3 + c] = static_cast<float>(double(A[r * 3]) * B[c] + double(A[r * 3 + 1]) * B[3 + c] +
                                              double(A[r * 3 + 2]) * B[6 + c]);
    return {R[0], R[1], R[2], R[3], R[4], R[5], R[6], R[7], R[8]};
}

static double Determinant(const SKMatrix& m) {
    return double(m.scaleX) * (double(m.scaleY) * m.persp2 - double(m.transY) * m.persp1) -
           double(m.skewX) * (double(m.skewY) * m.persp2 - double(m.transY) * m.persp0) +
           double(m.transX) * (double(m.skewY) * m.persp1 - double(m.scaleY) * m.persp0);
}

bool SKMatrix::IsInvertible() const {
    double det = Determinant(*this);
    const double tiny = double(kNearlyZero) * kNearlyZero * kNearlyZero;
    return std::isfinite(det) && std::fabs(det) > tiny;
}

bool SKMatrix::TryInvert(SKMatrix& inverse) const {
    if (!IsInvertible()) return false;
    double det = Determinant(*this);
    double inv = 1.0 / det;
    const double a = scaleX, b = skewX, c = transX, d = skewY, e = scaleY, f = transY, g = persp0, h = persp1,
                 i = persp2;
    SKMatrix r(static_cast<float>((e * i - f * h) * inv), static_cast<float>((c * h - b * i) * inv),
               static_cast<float>((b * f - c * e) * inv), static_cast<float>((f * g - d * i) * inv),
               static_cast<float>((a * i - c * g) * inv), static_cast<float>((c * d - a * f) * inv),
               static_cast<float>((d * h - e * g) * inv), static_cast<float>((b * g - a * h) * inv),
               static_cast<float>((a * e - b * d) * inv));
    if (!HasPerspective()) {
        r.persp0 = 0;
        r.persp1 = 0;
        r.persp2 = 1;
    }
    const float* v = &r.scaleX;
    for (int k = 0; k < 9; ++k)
        if (!std::isfinite(v[k])) return false;
    inverse = r;
    return true;
}

SKMatrix SKMatrix::Invert() const {
    SKMatrix r;
    return TryInvert(r) ? r : Empty();
}

bool SKMatrix::RectStaysRect() const {
    if (HasPerspective()) return false;
    if (skewX == 0 && skewY == 0) return scaleX != 0 && scaleY != 0;
    if (scaleX == 0 && scaleY == 0) return skewX != 0 && skewY != 0;
    return false;
}

SKPoint SKMatrix::MapPoint(float x, float y) const {
    float mx = scaleX * x + skewX * y + transX;
    float my = skewY * x + scaleY * y + transY;
    if (HasPerspective()) {
        float w = persp0 * x + persp1 * y + persp2;
        if (w != 0) w = 1 / w;
        return {mx * w, my * w};
    }
    return {mx, my};
}

void SKMatrix::MapPoints(SKPoint* dst, const SKPoint* src, size_t count) const {
    for (size_t i = 0; i < count; ++i) dst[i] = MapPoint(src[i]);
}

std::vector<SKPoint> SKMatrix::MapPoints(std::span<const SKPoint> points) const {
    std::vector<SKPoint> out(points.size());
    MapPoints(out.data(), points.data(), points.size());
    return out;
}

SKPoint SKMatrix::MapVector(float x, float y) const {
    SKMatrix m = *this;
    m.transX = 0;
    m.transY = 0;
    return m.MapPoint(x, y);
}

SKRect SKMatrix::MapRect(const SKRect& r) const {
    if (IsScaleTranslate()) {
        float l = r.left * scaleX + transX, rr = r.right * scaleX + transX;
        float t = r.top * scaleY + transY, b = r.bottom * scaleY + transY;
        return SKRect(l, t, rr, b).Standardized();
    }
    SKPoint c[4] = {MapPoint(r.left, r.top), MapPoint(r.right, r.top), MapPoint(r.right, r.bottom),
                    MapPoint(r.left, r.bottom)};
    SKRect out(c[0].x, c[0].y, c[0].x, c[0].y);
    for (int i = 1; i < 4; ++i) {
        out.left = std::min(out.left, c[i].x);
        out.top = std::min(out.top, c[i].y);
        out.right = std::max(out.right, c[i].x);
        out.bottom = std::max(out.bottom, c[i].y);
    }
    return out;
}

} // namespace gfx
