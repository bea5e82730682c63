#include "model/NodeRenderingExtensions.h"

#include "model/Layer.h"

namespace Ostrel::Vaz {

bool NodeRenderingExtensions::IsOnScreen(const Layer& layer, const gfx::SKRect& visibleArea) {
    if (layer.HasFlag(NodeFlags::AlwaysOnScreen)) return true;
    return layer.BoundsExternal().IntersectsWithInclusive(visibleArea);
}

} // namespace Ostrel::Vaz
