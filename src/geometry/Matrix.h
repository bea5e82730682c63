#pragma once

#include <cstddef>
#include <string>

#include "geometry/Vector2.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKRect.h"
#include "gfx/SKSize.h"

namespace Ostrel::Maths {

// A 2D affine transform: (x, y) maps to (ScaleX·x + SkewX·y + TransX, SkewY·x + ScaleY·y + TransY).
// Six single-precision values in that order (also the memory, JSON and constructor order). A
// default-constructed Matrix is all zero, not the identity. Immutable in use: every operation
// returns a new value. Composition goes through gfx::SKMatrix (ToSKMatrix / the SKMatrix constructor).
//
// Layer transforms hold rotation, mirroring and translation only (determinant ±1); the mirroring tests
// and the flip and reset operations rely on that.
class Matrix {
public:
    constexpr Matrix() = default;
    constexpr Matrix(float scaleX, float skewX, float transX, float skewY, float scaleY, float transY)
        : m_scaleX(scaleX), m_skewX(skewX), m_transX(transX), m_skewY(skewY), m_scaleY(scaleY), m_transY(transY) {}
    // Takes the first six values; the perspective row is dropped.
    constexpr explicit Matrix(const gfx::SKMatrix& m)
        : Matrix(m.scaleX, m.skewX, m.transX, m.skewY, m.scaleY, m.transY) {}

    static constexpr Matrix Identity() { return {1, 0, 0, 0, 1, 0}; }

    // Rotation by an angle in radians about the origin or a pivot (the pivot stays fixed). Angles within
    // 0.001 degree of a quarter turn give exact 0 and ±1 entries.
    static Matrix CreateRotation(float angle);
    static Matrix CreateRotation(float angle, float pivotX, float pivotY);

    constexpr float ScaleX() const { return m_scaleX; }
    constexpr float SkewX() const { return m_skewX; }
    constexpr float TransX() const { return m_transX; }
    constexpr float SkewY() const { return m_skewY; }
    constexpr float ScaleY() const { return m_scaleY; }
    constexpr float TransY() const { return m_transY; }

    // The same six values with the perspective row (0, 0, 1).
    constexpr gfx::SKMatrix ToSKMatrix() const {
        return {m_scaleX, m_skewX, m_transX, m_skewY, m_scaleY, m_transY, 0, 0, 1};
    }

    // Every field exactly equal to Identity's.
    bool IsIdentity() const;
    // Determinant −1 within 0.0001.
    bool IsFlipped() const;
    bool IsFlippedHorizontally() const;
    bool IsFlippedVertically() const;
    // Some translation and (exactly) no scale or skew.
    bool IsOnlyTranslation() const;
    // Some scale and (exactly) no skew or translation.
    bool IsOnlyScale() const;

    Vector2 Translation() const { return {m_transX, m_transY}; }
    // The point mapped by the matrix (x' = ScaleX·x + SkewX·y + TransX, y' = SkewY·x + ScaleY·y + TransY).
    Vector2 MapPoint(float x, float y) const {
        return {m_scaleX * x + m_skewX * y + m_transX, m_skewY * x + m_scaleY * y + m_transY};
    }
    Vector2 MapPoint(Vector2 p) const { return MapPoint(p.X, p.Y); }
    // The raw ScaleX and ScaleY fields, not a decomposed scale.
    Vector2 Scale() const { return {m_scaleX, m_scaleY}; }
    // The raw SkewX and SkewY fields.
    Vector2 Skew() const { return {m_skewX, m_skewY}; }
    // atan2(SkewY, ScaleX) in radians, in (−π, π].
    float Rotation() const;
    float RotationDeg() const;
    float Determinant() const;

    // The inverse, or Identity when the determinant is zero.
    Matrix Invert() const;
    // The ordered bounds of the four mapped corners (NaN propagates).
    gfx::SKRect MapRect(const gfx::SKRect& rect) const;
    gfx::SKRect MapSize(const gfx::SKSize& size) const;

    // Mirror the layer (local rectangle 0, 0, width, height) in its own frame; it keeps covering the same area.
    Matrix FlipHorizontalKeepRotation(float width, float height) const;
    Matrix FlipVerticalKeepRotation(float width, float height) const;
    // Mirror the layer in its parent's frame about its centre.
    Matrix FlipHorizontal(float width, float height) const;
    Matrix FlipVertical(float width, float height) const;
    // Removes a mirroring, keeping the layer's area in place; unchanged when not mirrored.
    Matrix ResetFlip(float width, float height) const;
    // Removes the rotation about the layer's centre; unchanged when turned by 0.001 rad or less.
    Matrix ResetRotation(float width, float height) const;
    // False and this matrix when there is no skew; else true and the matrix with perpendicular axes,
    // keeping the first column and the translation.
    bool TryRemoveSkew(Matrix& result) const;

    // Exact equality of all six fields; NaN equals NaN.
    bool Equals(const Matrix& other) const;
    bool operator==(const Matrix& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    // "Identity", "[tx,ty]", "x[sx,sy] p[tx,ty]" or "x[sx,sy] p[tx,ty] deg°" (invariant, shortest numbers).
    std::string ToString() const;

private:
    float m_scaleX = 0;
    float m_skewX = 0;
    float m_transX = 0;
    float m_skewY = 0;
    float m_scaleY = 0;
    float m_transY = 0;
};

} // namespace Ostrel::Maths

template <>
struct std::hash<Ostrel::Maths::Matrix> {
    std::size_t operator()(const Ostrel::Maths::Matrix& m) const noexcept { return m.GetHashCode(); }
};
