#include "style/StyleExtensions.h"

#include <cstdlib>

namespace Ostrel {

int StyleExtensions::Luma(gfx::SKColor c) { return (299 * c.Red() + 587 * c.Green() + 114 * c.Blue()) / 1000; }

bool StyleExtensions::IsVisibleOnBackground(gfx::SKColor color, gfx::SKColor background) {
    return std::abs(Luma(color) - Luma(background)) > 50;
}

bool StyleExtensions::IsTooWhite(gfx::SKColor color) {
    return static_cast<float>(Luma(color)) > static_cast<float>(color.Alpha()) / 255.0f * 192.0f;
}

bool StyleExtensions::IsTooBlack(gfx::SKColor color) {
    return static_cast<float>(Luma(color)) < static_cast<float>(color.Alpha()) / 255.0f * 63.0f;
}

} // namespace Ostrel
