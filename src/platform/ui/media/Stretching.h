#pragma once

#include "platform/ui/media/BrushData.h"
#include "platform/ui/media/Point.h"
#include "platform/ui/media/Size.h"

namespace Ostrel::UI {

// The scale that fits source into destination: per axis for Fill, the smaller (Uniform) or larger
// (UniformToFill) of the two, 1 for None or when both sides are unbounded; an unbounded side takes the
// other's. direction keeps the scale from growing (DownOnly) or shrinking (UpOnly).
Vector CalculateScaling(Stretch stretch, Size destination, Size source, StretchDirection direction);

} // namespace Ostrel::UI
