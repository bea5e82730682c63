#pragma once

#include "gfx/SKColor.h"

namespace Ostrel {

class SharedStyle;
class VazStyle;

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

    // Whether a whole style would vanish on a white (black) backdrop: its tint's colour when it has a tint;
    // otherwise true only when it shows something and every visible border is solid and every visible fill,
    // border, shadow and inner shadow has a too white (black) colour. Fills are judged by their solid colour
    // whatever their type.
    static bool IsTooWhite(const VazStyle& style);
    static bool IsTooBlack(const VazStyle& style);
    // A shared style: true when its text style's colour is too white (black), else the test of its Style.
    static bool IsTooWhite(const SharedStyle& style);
    static bool IsTooBlack(const SharedStyle& style);
};

} // namespace Ostrel
