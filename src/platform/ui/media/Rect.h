#pragma once

#include "platform/ui/media/Point.h"
#include "platform/ui/media/Size.h"
#include "platform/ui/media/Thickness.h"

#include <string>
#include <string_view>

namespace Ostrel::UI {

struct Matrix;

// An axis-aligned rectangle in device-independent units.
struct Rect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height) : X(x), Y(y), Width(width), Height(height) {}
    constexpr Rect(Point position, Size size) : X(position.X), Y(position.Y), Width(size.Width), Height(size.Height) {}
    constexpr explicit Rect(Size size) : Width(size.Width), Height(size.Height) {}
    // The rectangle spanned by two corners.
    static Rect FromPoints(Point a, Point b);

    constexpr Point Position() const { return {X, Y}; }
    constexpr Size GetSize() const { return {Width, Height}; }
    constexpr double Left() const { return X; }
    constexpr double Top() const { return Y; }
    constexpr double Right() const { return X + Width; }
    constexpr double Bottom() const { return Y + Height; }
    constexpr Point TopLeft() const { return {X, Y}; }
    constexpr Point BottomRight() const { return {X + Width, Y + Height}; }
    constexpr Point Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr bool IsEmpty() const { return !(Width > 0) || !(Height > 0); }

    // Inside, edges included on the left and top, excluded on the right and bottom.
    constexpr bool Contains(Point p) const { return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height; }
    constexpr bool Contains(const Rect& r) const {
        return r.X >= X && r.Y >= Y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    bool Intersects(const Rect& r) const;
    // The common part; an empty rectangle (at 0,0) when they do not meet.
    Rect Intersect(const Rect& r) const;
    // The smallest rectangle holding both; an empty one counts as nothing.
    Rect Union(const Rect& r) const;
    Rect Deflate(const Thickness& t) const;
    Rect Inflate(const Thickness& t) const;
    Rect Inflate(double amount) const { return Inflate(Thickness(amount)); }
    constexpr Rect Translate(Vector v) const { return {X + v.X, Y + v.Y, Width, Height}; }
    constexpr Rect WithSize(Size s) const { return {X, Y, s.Width, s.Height}; }
    // The bounds of the rectangle's four corners transformed.
    Rect TransformToAABB(const Matrix& matrix) const;
    constexpr bool operator==(const Rect&) const = default;

    // "x,y,width,height".
    static Rect Parse(std::string_view text);
    std::string ToString() const;
};

// A rectangle in whole device pixels.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    PixelRect Union(const PixelRect& other) const;
    PixelRect Intersect(const PixelRect& other) const;
    // The pixels a rectangle touches at scale (outward to whole pixels).
    static PixelRect FromRectOutward(const Rect& rect, double scale);
    constexpr bool operator==(const PixelRect&) const = default;
};

} // namespace Ostrel::UI
