#pragma once

#include <string>
#include <string_view>

namespace Ostrel::UI {

// A vector in device-independent units: a difference of points, a wheel delta, an offset.
struct Vector {
    double X = 0;
    double Y = 0;

    constexpr Vector() = default;
    constexpr Vector(double x, double y) : X(x), Y(y) {}

    constexpr Vector operator+(Vector o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector operator-(Vector o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector operator-() const { return {-X, -Y}; }
    constexpr Vector operator*(double s) const { return {X * s, Y * s}; }
    double Length() const;
    constexpr bool operator==(const Vector&) const = default;

    // "x,y" (commas and/or blanks between the numbers); FormatException otherwise.
    static Vector Parse(std::string_view text);
    std::string ToString() const;
};

// A point in device-independent units.
struct Point {
    double X = 0;
    double Y = 0;

    constexpr Point() = default;
    constexpr Point(double x, double y) : X(x), Y(y) {}

    constexpr Point operator+(Vector v) const { return {X + v.X, Y + v.Y}; }
    constexpr Point operator-(Vector v) const { return {X - v.X, Y - v.Y}; }
    constexpr Vector operator-(Point o) const { return {X - o.X, Y - o.Y}; }
    constexpr Point operator*(double s) const { return {X * s, Y * s}; }
    constexpr bool operator==(const Point&) const = default;

    static Point Parse(std::string_view text);
    std::string ToString() const;
};

} // namespace Ostrel::UI
