#pragma once

#include <memory>

#include "gfx/SKColor.h"
#include "model/LayerFlags.h"

namespace gfx {
class SKImage;
}

namespace Ostrel::Vaz {

class Layer;

// How layers are rendered into a raster.
struct SnapshotSettings {
    // Output pixels per document unit.
    double Scale = 1;
    // The largest side of the surface; larger renders are scaled down to fit.
    int MaxSize = 8192;
    bool UseGpu = true;
    // Which bounds of the layers make the image area.
    Vaz::BoundsType BoundsType = Vaz::BoundsType::External;
    // Painted under the layers when the image is not trimmed.
    gfx::SKColor Background{0x00FFFFFFu};
    // Set by component previews; the snapshot itself does not read it.
    bool ForPreview = false;
};

// Renders layers off screen into a raster. The renderer's area implements it and registers it in the global
// container; the model reaches it only through this interface. Render thread.
class ISnapshotService {
public:
    virtual ~ISnapshotService() = default;
    // The layer with its subtree as a raster; null when its bounds are below a tenth of a unit.
    virtual std::shared_ptr<const gfx::SKImage> GetSnapshot(Layer& layer, const SnapshotSettings& settings) = 0;
};

} // namespace Ostrel::Vaz
