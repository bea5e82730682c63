// The render thread's scene graph and the batches of changes the UI thread sends it (private to the
// toolkit's rendering).
#pragma once

#include "platform/ui/core/Value.h"
#include "platform/ui/media/Matrix.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/rendering/CompositionVisual.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostrel::UI {

class DisplayList;
class Compositor;

namespace Detail {

struct ServerNode;

struct ServerCustomVisual {
    std::unique_ptr<CompositionCustomVisualHandler> handler;
    Compositor* compositor = nullptr;
    ServerNode* owner = nullptr;
    Vector offset;
    Size size;
    bool animationRequested = false;
    // Area to redraw in the visual's coordinates (empty: none).
    Rect invalidated;
    bool invalidatedAll = false;

    Rect LocalRect() const { return Rect(offset.X, offset.Y, size.Width, size.Height); }
};

struct ServerNode {
    Matrix transform;
    std::optional<Rect> clip;
    double opacity = 1;
    bool visible = true;
    std::shared_ptr<const DisplayList> content;
    std::shared_ptr<ServerCustomVisual> custom;
    std::vector<std::shared_ptr<ServerNode>> children;
    ServerNode* parent = nullptr;
    // Everything this node and its children draw, in its own coordinates.
    Rect subtreeBounds;
    bool boundsValid = false;
};

// One visual's changes.
struct NodeUpdate {
    std::shared_ptr<ServerNode> node;
    bool hasContent = false;
    std::shared_ptr<const DisplayList> content;
    bool hasProperties = false;
    Matrix transform;
    std::optional<Rect> clip;
    double opacity = 1;
    bool visible = true;
    bool hasChildren = false;
    std::vector<std::shared_ptr<ServerNode>> children;
    bool hasCustom = false;
    std::shared_ptr<ServerCustomVisual> custom;
};

struct CustomVisualUpdate {
    std::shared_ptr<ServerCustomVisual> visual;
    std::optional<Vector> offset;
    std::optional<Size> size;
    std::optional<Value> message;
};

struct SceneBatch {
    std::shared_ptr<ServerNode> root;
    // Set when the target's size or scale changed.
    std::optional<PixelRect> targetSize;
    std::optional<double> scale;
    std::vector<NodeUpdate> updates;
    std::vector<CustomVisualUpdate> customUpdates;
    bool IsEmpty() const { return !root && !targetSize && updates.empty() && customUpdates.empty(); }
};

} // namespace Detail
} // namespace Ostrel::UI
