#pragma once

#include <cmath>

namespace gfx {

// A point or vector in single precision.
struct SKPoint {
    float x = 0;
    float y = 0;

    constexpr SKPoint() = default;
    constexpr SKPoint(float px, float py) : x(px), y(py) {}

    static constexpr SKPoint Empty() { return {}; }

    constexpr float X() const { return x; }
    constexpr float Y() const { return y; }
    void SetX(float v) { x = v; }
    void SetY(float v) { y = v; }

    constexpr bool IsEmpty() const { return x == 0 && y == 0; }
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    void Offset(float dx, float dy) {
        x += dx;
        y += dy;
    }
    void Offset(SKPoint d) {
        x += d.x;
        y += d.y;
    }

    // The unit vector in the same direction; a zero vector stays zero.
    static SKPoint Normalize(SKPoint p) {
        float len = p.Length();
        return len > 0 ? SKPoint(p.x / len, p.y / len) : SKPoint();
    }
    static float Distance(SKPoint a, SKPoint b) { return (a - b).Length(); }
    static constexpr float DistanceSquared(SKPoint a, SKPoint b) { return (a - b).LengthSquared(); }
    static constexpr float Dot(SKPoint a, SKPoint b) { return a.x * b.x + a.y * b.y; }
    static constexpr float Cross(SKPoint a, SKPoint b) { return a.x * b.y - a.y * b.x; }

    constexpr SKPoint operator+(SKPoint o) const { return {x + o.x, y + o.y}; }
    constexpr SKPoint operator-(SKPoint o) const { return {x - o.x, y - o.y}; }
    constexpr SKPoint operator-() const { return {-x, -y}; }
    constexpr SKPoint operator*(float s) const { return {x * s, y * s}; }
    constexpr SKPoint operator/(float s) const { return {x / s, y / s}; }
    SKPoint& operator+=(SKPoint o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    SKPoint& operator-=(SKPoint o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    SKPoint& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const SKPoint&) const = default;
};

} // namespace gfx
