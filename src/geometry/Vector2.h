#pragma once

#include <cmath>

#include "gfx/SKPoint.h"

namespace Ostrel {

// A pair of single-precision floats: the point and direction type of the geometry code.
// Plain value with public fields; every operation returns a new value.
struct Vector2 {
    float X = 0;
    float Y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}
    // Both components set to the same value.
    constexpr explicit Vector2(float value) : X(value), Y(value) {}
    constexpr explicit Vector2(gfx::SKPoint p) : X(p.x), Y(p.y) {}

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 UnitX() { return {1, 0}; }
    static constexpr Vector2 UnitY() { return {0, 1}; }

    constexpr gfx::SKPoint ToSKPoint() const { return {X, Y}; }

    float Length() const { return std::sqrt(LengthSquared()); }
    constexpr float LengthSquared() const { return X * X + Y * Y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static constexpr float DistanceSquared(Vector2 a, Vector2 b) { return (a - b).LengthSquared(); }
    // v divided by its length; a zero vector gives NaN components.
    static Vector2 Normalize(Vector2 v) { return v / v.Length(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.X > b.X ? a.X : b.X, a.Y > b.Y ? a.Y : b.Y}; }
    static Vector2 Abs(Vector2 v) { return {std::fabs(v.X), std::fabs(v.Y)}; }

    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator*(Vector2 o) const { return {X * o.X, Y * o.Y}; }
    constexpr Vector2 operator/(Vector2 o) const { return {X / o.X, Y / o.Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {s * v.X, s * v.Y}; }
    Vector2& operator+=(Vector2 o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    Vector2& operator*=(float s) {
        X *= s;
        Y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        X /= s;
        Y /= s;
        return *this;
    }

    // Exact component equality (NaN is unequal to everything, itself included).
    constexpr bool operator==(const Vector2&) const = default;
};

} // namespace Ostrel
