// Paints for brushes and pens (the toolkit's drawing code).
#pragma once

#include "gfx/SKPaint.h"
#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Rect.h"

namespace Ostrel::UI::Detail {

// A fill paint for brush over bounds (relative positions of gradients and tiles refer to bounds).
gfx::SKPaint MakeBrushPaint(const BrushData& brush, const Rect& bounds);
// A stroke paint for pen over bounds.
gfx::SKPaint MakePenPaint(const PenData& pen, const Rect& bounds);

} // namespace Ostrel::UI::Detail
