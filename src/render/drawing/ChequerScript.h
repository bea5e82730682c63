#pragma once

#include "gfx/SKColor.h"

namespace gfx {
class SKCanvas;
}

namespace Ostrel::Vaz {
class Paint;
}

namespace Ostrel::Rendering {

class ViewPort;

// The page background under a translucent page colour: light 8 × 8 device-pixel squares fixed to the view
// port's pixels (they stay put while the document pans and zooms), with the colour laid over them.
class ChequerScript {
public:
    ChequerScript() = delete;

    static constexpr gfx::SKColor Dark{0xFFF2F2F2u};
    static constexpr gfx::SKColor Light{0xFFFFFFFFu};
    static constexpr int Square = 8;

    static void ClearWithCheckerBoard(gfx::SKCanvas& canvas, Vaz::Paint& paint, const ViewPort& viewport,
                                      gfx::SKColor color);
};

} // namespace Ostrel::Rendering
