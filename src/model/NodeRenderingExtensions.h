#pragma once

#include "gfx/SKRect.h"

namespace Ostrel::Vaz {

class Layer;

class NodeRenderingExtensions {
public:
    NodeRenderingExtensions() = delete;

    // True for a layer drawn on every frame (AlwaysOnScreen); otherwise whether its external bounds meet
    // the area (sharing only an edge counts).
    static bool IsOnScreen(const Layer& layer, const gfx::SKRect& visibleArea);
};

} // namespace Ostrel::Vaz
