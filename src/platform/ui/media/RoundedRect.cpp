#include "platform/ui/media/RoundedRect.h"

#include <algorithm>

namespace Ostrel::UI {

RoundedRect RoundedRect::Deflate(double dx, double dy) const {
    RoundedRect r;
    r.Rect =
        UI::Rect(Rect.X + dx, Rect.Y + dy, std::max(0.0, Rect.Width - 2 * dx), std::max(0.0, Rect.Height - 2 * dy));
    auto adjust = [dx, dy](Vector v) {
        if (v.X <= 0 || v.Y <= 0) return Vector();
        return Vector(std::max(0.0, v.X - dx), std::max(0.0, v.Y - dy));
    };
    r.RadiiTopLeft = adjust(RadiiTopLeft);
    r.RadiiTopRight = adjust(RadiiTopRight);
    r.RadiiBottomRight = adjust(RadiiBottomRight);
    r.RadiiBottomLeft = adjust(RadiiBottomLeft);
    return r;
}

bool RoundedRect::Contains(Point p) const {
    if (p.X < Rect.X || p.Y < Rect.Y || p.X > Rect.Right() || p.Y > Rect.Bottom()) return false;
    // Inside a corner's box but outside its ellipse.
    auto outsideCorner = [&p](Point center, Vector radii, double sx, double sy) {
        if (radii.X <= 0 || radii.Y <= 0) return false;
        double dx = (p.X - center.X) * sx, dy = (p.Y - center.Y) * sy;
        if (dx < 0 || dy < 0) return false;
        double nx = dx / radii.X, ny = dy / radii.Y;
        return nx * nx + ny * ny > 1;
    };
    const UI::Rect& r = Rect;
    return !(outsideCorner({r.X + RadiiTopLeft.X, r.Y + RadiiTopLeft.Y}, RadiiTopLeft, -1, -1) ||
             outsideCorner({r.Right() - RadiiTopRight.X, r.Y + RadiiTopRight.Y}, RadiiTopRight, 1, -1) ||
             outsideCorner({r.Right() - RadiiBottomRight.X, r.Bottom() - RadiiBottomRight.Y}, RadiiBottomRight, 1, 1) ||
             outsideCorner({r.X + RadiiBottomLeft.X, r.Bottom() - RadiiBottomLeft.Y}, RadiiBottomLeft, -1, 1));
}

} // namespace Ostrel::UI
