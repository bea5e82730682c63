#pragma once

#include "platform/ui/media/CornerRadius.h"
#include "platform/ui/media/Rect.h"

namespace Ostrel::UI {

// A rectangle with elliptical corners: radii (x, y) of the top-left, top-right, bottom-right and bottom-left
// corners.
struct RoundedRect {
    UI::Rect Rect;
    Vector RadiiTopLeft, RadiiTopRight, RadiiBottomRight, RadiiBottomLeft;

    constexpr RoundedRect() = default;
    constexpr explicit RoundedRect(const UI::Rect& rect) : Rect(rect) {}
    constexpr RoundedRect(const UI::Rect& rect, double radiusX, double radiusY)
        : Rect(rect),
          RadiiTopLeft(radiusX, radiusY),
          RadiiTopRight(radiusX, radiusY),
          RadiiBottomRight(radiusX, radiusY),
          RadiiBottomLeft(radiusX, radiusY) {}
    constexpr RoundedRect(const UI::Rect& rect, const CornerRadius& r)
        : Rect(rect),
          RadiiTopLeft(r.TopLeft, r.TopLeft),
          RadiiTopRight(r.TopRight, r.TopRight),
          RadiiBottomRight(r.BottomRight, r.BottomRight),
          RadiiBottomLeft(r.BottomLeft, r.BottomLeft) {}

    constexpr bool IsRounded() const {
        return RadiiTopLeft != Vector() || RadiiTopRight != Vector() || RadiiBottomRight != Vector() ||
               RadiiBottomLeft != Vector();
    }
    // Moved in (positive) or out (negative) by dx and dy; the radii shrink or grow with the edges and stay
    // zero where they were.
    RoundedRect Deflate(double dx, double dy) const;
    RoundedRect Inflate(double dx, double dy) const { return Deflate(-dx, -dy); }
    bool Contains(Point p) const;
    constexpr bool operator==(const RoundedRect&) const = default;
};

} // namespace Ostrel::UI
