#pragma once

#include "gfx/SKColor.h"

namespace gfx {

// Named colours.
struct SKColors {
    static constexpr SKColor Empty{0x00000000u};
    static constexpr SKColor Transparent{0x00FFFFFFu};
    static constexpr SKColor Black{0xFF000000u};
    static constexpr SKColor White{0xFFFFFFFFu};
    static constexpr SKColor Red{0xFFFF0000u};
    static constexpr SKColor Green{0xFF008000u};
    static constexpr SKColor Lime{0xFF00FF00u};
    static constexpr SKColor Blue{0xFF0000FFu};
    static constexpr SKColor Yellow{0xFFFFFF00u};
    static constexpr SKColor Cyan{0xFF00FFFFu};
    static constexpr SKColor Magenta{0xFFFF00FFu};
    static constexpr SKColor Gray{0xFF808080u};
    static constexpr SKColor DarkGray{0xFFA9A9A9u};
    static constexpr SKColor LightGray{0xFFD3D3D3u};
    static constexpr SKColor Orange{0xFFFFA500u};
};

} // namespace gfx
