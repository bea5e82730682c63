#include "platform/ui/controls/TextRanges.h"

#include "gfx/SKPath.h"

namespace Ostrel::UI {

std::shared_ptr<Geometry> RectanglesGeometry(const std::vector<Rect>& rects, Point offset) {
    auto path = std::make_shared<gfx::SKPath>();
    path->SetFillType(gfx::SKPathFillType::Winding);
    for (const Rect& r : rects)
        path->AddRect(
            gfx::SKRect::Create(float(r.X + offset.X), float(r.Y + offset.Y), float(r.Width), float(r.Height)));
    return std::make_shared<StreamGeometry>(path);
}

void DrawTextRange(DrawingContext& context, const std::shared_ptr<const ITextLayout>& layout, Point origin, int start,
                   int length, const IBrush* foreground) {
    if (!layout || length <= 0 || !foreground) return;
    std::vector<Rect> rects = layout->HitTestTextRange(start, length);
    if (rects.empty()) return;
    // Glyphs overhang their boxes a little at the top and bottom: the clip takes the layout's drawn height.
    Rect drawn = layout->DrawBounds();
    for (Rect& r : rects) {
        double bottom = r.Y + r.Height;
        if (r.Y <= 0) r.Y = drawn.Y;
        if (bottom >= layout->Size().Height) bottom = drawn.Y + drawn.Height;
        r.Height = bottom - r.Y;
    }
    auto clip = RectanglesGeometry(rects, origin);
    auto pushed = context.PushGeometryClip(*clip);
    context.DrawText(layout, origin, foreground);
}

} // namespace Ostrel::UI
