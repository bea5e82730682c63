#pragma once

#include <span>
#include <vector>

#include "gfx/SKPoint.h"
#include "gfx/SKRect.h"

namespace gfx {

// A 3 × 3 transform acting on column vectors (x, y, 1):
//   | scaleX skewX  transX |
//   | skewY  scaleY transY |
//   | persp0 persp1 persp2 |
// All operations return new values.
struct SKMatrix {
    float scaleX = 1, skewX = 0, transX = 0;
    float skewY = 0, scaleY = 1, transY = 0;
    float persp0 = 0, persp1 = 0, persp2 = 1;

    constexpr SKMatrix() = default;
    constexpr SKMatrix(float sx, float kx, float tx, float ky, float sy, float ty, float p0 = 0, float p1 = 0,
                       float p2 = 1)
        : scaleX(sx), skewX(kx), transX(tx), skewY(ky), scaleY(sy), transY(ty), persp0(p0), persp1(p1), persp2(p2) {}

    static constexpr SKMatrix Identity() { return {}; }
    // All nine values zero.
    static constexpr SKMatrix Empty() { return {0, 0, 0, 0, 0, 0, 0, 0, 0}; }
    static constexpr SKMatrix CreateIdentity() { return {}; }
    static constexpr SKMatrix CreateTranslation(float x, float y) { return {1, 0, x, 0, 1, y}; }
    static constexpr SKMatrix CreateScale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    // Scale about the pivot (px, py).
    static constexpr SKMatrix CreateScale(float sx, float sy, float px, float py) {
        return {sx, 0, px - sx * px, 0, sy, py - sy * py};
    }
    // Rotation by an angle in radians (positive turns +x toward +y); sines and cosines within
    // 1/4096 of zero are snapped to zero so quarter turns are exact.
    static SKMatrix CreateRotation(float radians);
    static SKMatrix CreateRotation(float radians, float px, float py);
    static SKMatrix CreateRotationDegrees(float degrees);
    static SKMatrix CreateRotationDegrees(float degrees, float px, float py);
    static constexpr SKMatrix CreateSkew(float kx, float ky) { return {1, kx, 0, ky, 1, 0}; }
    // The rotation whose cosine and sine are given, about the pivot.
    static constexpr SKMatrix CreateSinCos(float sin, float cos, float px = 0, float py = 0) {
        return {cos, -sin, px - cos * px + sin * py, sin, cos, py - sin * px - cos * py};
    }

    float ScaleX() const { return scaleX; }
    float SkewX() const { return skewX; }
    float TransX() const { return transX; }
    float SkewY() const { return skewY; }
    float ScaleY() const { return scaleY; }
    float TransY() const { return transY; }
    float Persp0() const { return persp0; }
    float Persp1() const { return persp1; }
    float Persp2() const { return persp2; }
    void SetScaleX(float v) { scaleX = v; }
    void SetSkewX(float v) { skewX = v; }
    void SetTransX(float v) { transX = v; }
    void SetSkewY(float v) { skewY = v; }
    void SetScaleY(float v) { scaleY = v; }
    void SetTransY(float v) { transY = v; }
    void SetPersp0(float v) { persp0 = v; }
    void SetPersp1(float v) { persp1 = v; }
    void SetPersp2(float v) { persp2 = v; }

    // a × b: b is applied first, then a.
    static SKMatrix Concat(const SKMatrix& a, const SKMatrix& b);
    // this × m: m is applied first.
    SKMatrix PreConcat(const SKMatrix& m) const { return Concat(*this, m); }
    // m × this: this is applied first.
    SKMatrix PostConcat(const SKMatrix& m) const { return Concat(m, *this); }

    // False, leaving `inverse` untouched, when the determinant is (nearly) zero or not finite.
    bool TryInvert(SKMatrix& inverse) const;
    // The inverse, or Empty() when there is none.
    SKMatrix Invert() const;
    bool IsInvertible() const;

    bool IsIdentity() const { return *this == SKMatrix(); }
    bool HasPerspective() const { return persp0 != 0 || persp1 != 0 || persp2 != 1; }
    // Only scale and translation (no skew, no perspective).
    bool IsScaleTranslate() const { return skewX == 0 && skewY == 0 && !HasPerspective(); }
    // Axis-aligned rectangles stay axis-aligned rectangles (scale/translate or a quarter-turn rotation).
    bool RectStaysRect() const;

    SKPoint MapPoint(float x, float y) const;
    SKPoint MapPoint(SKPoint p) const { return MapPoint(p.x, p.y); }
    std::vector<SKPoint> MapPoints(std::span<const SKPoint> points) const;
    void MapPoints(SKPoint* dst, const SKPoint* src, size_t count) const;
    // Maps a direction: the translation is ignored.
    SKPoint MapVector(float x, float y) const;
    SKPoint MapVector(SKPoint v) const { return MapVector(v.x, v.y); }
    // The sorted bounds of the four mapped corners.
    SKRect MapRect(const SKRect& r) const;

    constexpr bool operator==(const SKMatrix&) const = default;
};

} // namespace gfx
