#include "platform/ui/media/Stretching.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::UI {

Vector CalculateScaling(Stretch stretch, Size destination, Size source, StretchDirection direction) {
    double sx = 1, sy = 1;
    bool boundedWidth = !std::isinf(destination.Width), boundedHeight = !std::isinf(destination.Height);
    if (stretch != Stretch::None && (boundedWidth || boundedHeight)) {
        sx = source.Width == 0 ? 0 : destination.Width / source.Width;
        sy = source.Height == 0 ? 0 : destination.Height / source.Height;
        if (!boundedWidth) {
            sx = sy;
        } else if (!boundedHeight) {
            sy = sx;
        } else if (stretch == Stretch::Uniform) {
            sx = sy = std::min(sx, sy);
        } else if (stretch == Stretch::UniformToFill) {
            sx = sy = std::max(sx, sy);
        }
        if (direction == StretchDirection::UpOnly) {
            sx = std::max(sx, 1.0);
            sy = std::max(sy, 1.0);
        } else if (direction == StretchDirection::DownOnly) {
            sx = std::min(sx, 1.0);
            sy = std::min(sy, 1.0);
        }
    }
    return {sx, sy};
}

} // namespace Ostrel::UI
