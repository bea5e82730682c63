// Drawing parts of laid-out text in their own brushes (runs, selected text): each range is clipped to the
// rectangles the layout gives for it.
#pragma once

#include "platform/ui/media/DrawingContext.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

// The union of rectangles moved by offset, as a geometry to clip or fill with.
std::shared_ptr<Geometry> RectanglesGeometry(const std::vector<Rect>& rects, Point offset);

// Draws the layout's text in [start, start + length) with foreground only.
void DrawTextRange(DrawingContext& context, const std::shared_ptr<const ITextLayout>& layout, Point origin, int start,
                   int length, const IBrush* foreground);

} // namespace Ostrel::UI
