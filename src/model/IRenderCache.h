#pragma once

namespace Ostrel::Vaz {

// One raster cache of a layer, owned by the layer while it holds it. Destroying it gives it back to the
// renderer's cache pool, which happens on the render thread only.
class IRenderCache {
public:
    virtual ~IRenderCache() = default;
};

} // namespace Ostrel::Vaz
