#pragma once

#include <memory>

#include "gfx/SKColor.h"
#include "model/LayerFlags.h"
#include "platform/base/Task.h"

namespace gfx {
class SKImage;
}

namespace Ostrel::Vaz {

class ComponentLayer;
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

class ISnapshotService {
public:
    virtual ~ISnapshotService() = default;
    // The layer with its subtree as a raster; null when its bounds are below a tenth of a unit.
    virtual std::shared_ptr<const gfx::SKImage> GetSnapshot(Layer& layer, const SnapshotSettings& settings) = 0;
};

// Renders layers through the drawing library: fills and borders of each styled layer and box, children in
// order, clipped where the layer clips its content.
class GfxSnapshotService final : public ISnapshotService {
public:
    std::shared_ptr<const gfx::SKImage> GetSnapshot(Layer& layer, const SnapshotSettings& settings) override;
};

struct GetPreviewImageArgs {
    std::shared_ptr<ComponentLayer> Component;
    std::shared_ptr<void> Tag;
    int MaxSize = 256;
    float Scale = 1;
};

class PreviewHelper {
public:
    // The component (or, outside a document, its first instance) rendered with its instances built; null
    // on failure, which is logged under "Components ".
    static Task<std::shared_ptr<const gfx::SKImage>> GetComponentPreviewImage(const GetPreviewImageArgs& args,
                                                                              ISnapshotService& snapshots);
};

// Lays the layers of a components page out in columns and blocks.
class ComponentsAligner {
public:
    static void AlignNodesOnComponentsPage(Layer& page);
};

} // namespace Ostrel::Vaz
