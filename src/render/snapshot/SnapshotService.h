#pragma once

#include <memory>
#include <optional>
#include <span>

#include "gfx/SKRect.h"
#include "gfx/SKSizeI.h"
#include "model/components/ISnapshotService.h"

namespace gfx {
class SKImage;
}

namespace Ostrel::Rendering {

class Renderer;

// Renders layers off screen into a standalone raster at a scale: raster export, copy as image, document and
// component previews, rasterizing. Reads the layer tree, so it runs on the render thread; the targets it
// makes are private to each call.
class SnapshotService final : public Vaz::ISnapshotService {
public:
    // renderer: the one to draw with; none makes one of the service's own.
    explicit SnapshotService(std::shared_ptr<Renderer> renderer = nullptr);
    ~SnapshotService() override;

    // The layers (drawn in the given order) cut to the union of their bounds of the settings' bounds type,
    // ceil(w × scale) by ceil(h × scale) pixels after rounding w and h to one decimal; null when either side
    // is below 0.1. Trimmed to the non-transparent content when every layer asks for trimming; otherwise
    // painted over the settings' background. A failure of the renderer reaches the caller.
    std::shared_ptr<const gfx::SKImage> GetSnapshot(std::span<Vaz::Layer* const> layers,
                                                    const Vaz::SnapshotSettings& settings);
    std::shared_ptr<const gfx::SKImage> GetSnapshot(Vaz::Layer& layer, const Vaz::SnapshotSettings& settings) override;

    // The image cut to its pixels that are not entirely zero (transparent black); a fully transparent image
    // is returned whole, and so is one whose subset cannot be taken. Null for null.
    static std::shared_ptr<const gfx::SKImage> Trim(const std::shared_ptr<const gfx::SKImage>& image);
    // The pixel size of a snapshot of bounds at scale (before the target's size limit); none for an area
    // with a side below 0.1.
    static std::optional<gfx::SKSizeI> ImageSize(const gfx::SKRect& bounds, double scale);

private:
    std::shared_ptr<Renderer> m_renderer;
};

} // namespace Ostrel::Rendering
