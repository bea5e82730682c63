#pragma once

#include "gfx/SKColor.h"

namespace Ostrel {

// Readability tests of colours by their luma (299·R + 587·G + 114·B) / 1000.
class StyleExtensions {
public:
    StyleExtensions() = delete;

    static int Luma(gfx::SKColor color);
    // Lumas more than 50 apart; alpha plays no part.
    static bool IsVisibleOnBackground(gfx::SKColor color, gfx::SKColor background);
    // Luma above alpha/255·192.
    static bool IsTooWhite(gfx::SKColor color);
    // Luma below alpha/255·63.
    static bool IsTooBlack(gfx::SKColor color);
};

} // namespace Ostrel
