#pragma once

#include "platform/ui/media/Point.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::UI {

// A 2D affine transform: x' = M11·x + M21·y + M31, y' = M12·x + M22·y + M32. Products apply the left
// operand first: (a * b) maps a point by a, then by b.
struct Matrix {
    double M11 = 1, M12 = 0;
    double M21 = 0, M22 = 1;
    double M31 = 0, M32 = 0;

    constexpr Matrix() = default;
    constexpr Matrix(double m11, double m12, double m21, double m22, double m31, double m32)
        : M11(m11), M12(m12), M21(m21), M22(m22), M31(m31), M32(m32) {}

    static constexpr Matrix Identity() { return {}; }
    static constexpr Matrix CreateTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Matrix CreateTranslation(Vector v) { return {1, 0, 0, 1, v.X, v.Y}; }
    static constexpr Matrix CreateScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix CreateRotation(double radians);
    static Matrix CreateSkew(double xRadians, double yRadians);

    constexpr bool IsIdentity() const { return M11 == 1 && M12 == 0 && M21 == 0 && M22 == 1 && M31 == 0 && M32 == 0; }
    constexpr double Determinant() const { return M11 * M22 - M12 * M21; }
    constexpr bool HasInverse() const { return Determinant() != 0; }
    // Null when the matrix cannot be inverted.
    std::optional<Matrix> TryInvert() const;
    // InvalidOperationException when the matrix cannot be inverted.
    Matrix Invert() const;
    // Only rotation by multiples of 90°, scale and translation: axis-aligned rectangles stay so.
    constexpr bool IsAxisAligned() const { return (M12 == 0 && M21 == 0) || (M11 == 0 && M22 == 0); }

    constexpr Point Transform(Point p) const { return {M11 * p.X + M21 * p.Y + M31, M12 * p.X + M22 * p.Y + M32}; }
    constexpr Vector TransformVector(Vector v) const { return {M11 * v.X + M21 * v.Y, M12 * v.X + M22 * v.Y}; }

    friend constexpr Matrix operator*(const Matrix& a, const Matrix& b) {
        return {a.M11 * b.M11 + a.M12 * b.M21,         a.M11 * b.M12 + a.M12 * b.M22,
                a.M21 * b.M11 + a.M22 * b.M21,         a.M21 * b.M12 + a.M22 * b.M22,
                a.M31 * b.M11 + a.M32 * b.M21 + b.M31, a.M31 * b.M12 + a.M32 * b.M22 + b.M32};
    }
    constexpr bool operator==(const Matrix&) const = default;

    // Six numbers "m11,m12,m21,m22,m31,m32".
    static Matrix Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
