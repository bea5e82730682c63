#pragma once

#include <memory>

#include "model/components/ISnapshotService.h"
#include "platform/base/Task.h"

namespace Ostrel::Vaz {

class ComponentLayer;
class Layer;

struct GetPreviewImageArgs {
    std::shared_ptr<ComponentLayer> Component;
    std::shared_ptr<void> Tag;
    int MaxSize = 256;
    float Scale = 1;
};

class PreviewHelper {
public:
    // The component (or, outside a document, its first instance) rendered on the render thread by the snapshot
    // service of the global container, with its unbuilt instances built first. Any thread. Null on failure
    // (no render pipe, no snapshot service, nothing to draw), which is logged under "Components ".
    static Task<std::shared_ptr<const gfx::SKImage>> GetComponentPreviewImage(const GetPreviewImageArgs& args);
    // The same with the given service, on the calling thread, which must be the render thread.
    static Task<std::shared_ptr<const gfx::SKImage>> GetComponentPreviewImage(const GetPreviewImageArgs& args,
                                                                              ISnapshotService& snapshots);
};

// Lays the layers of a components page out in columns and blocks.
class ComponentsAligner {
public:
    static void AlignNodesOnComponentsPage(Layer& page);
};

} // namespace Ostrel::Vaz
