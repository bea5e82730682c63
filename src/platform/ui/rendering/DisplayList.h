// A visual's recorded drawing: immutable once made, read on the render thread.
#pragma once

#include "platform/ui/media/Rect.h"

#include <memory>
#include <vector>

namespace gfx {
class SKCanvas;
class SKSurface;
} // namespace gfx

namespace Ostrel::UI {

namespace Detail {
struct DisplayOp;
}

class DisplayList {
public:
    explicit DisplayList(std::vector<Detail::DisplayOp> ops);
    ~DisplayList();
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    // Everything it may touch (shadows, stroke halves, text overhang included), in its own coordinates.
    Rect Bounds() const { return m_bounds; }
    bool IsEmpty() const;
    std::size_t OpCount() const;
    // Whether p lies on something drawn (a filled area, a stroke, text, an image); clips apply.
    bool HitTest(Point p) const;
    // Draws through canvas, whose current matrix maps this drawing's coordinates to pixels. surface is the
    // one being drawn on (for custom operations that lease it), or null.
    void Render(gfx::SKCanvas& canvas, gfx::SKSurface* surface) const;
    // The same drawing (custom operations compare through their own Equals).
    bool Equals(const DisplayList& other) const;

private:
    std::vector<Detail::DisplayOp> m_ops;
    Rect m_bounds;
};

} // namespace Ostrel::UI
