#pragma once

#include "gfx/SKRect.h"
#include "model/ResizeReasons.h"

namespace Ostrel {
class VazPattern;
}
namespace Ostrel::Maths {
class Matrix;
}
namespace Ostrel::Vaz {

class Layer;
class Node;
class PathLayer;

// Moves geometry between a layer's transform and its content without changing what is drawn: rotation and
// mirroring baked into a path's vertices, the box refitted to edited vertices, a layer moved and resized to
// fill a rectangle. An image fill in crop mode stays where it was on the canvas through each of them.
// Render thread.
class PathNodeExtensions {
public:
    PathNodeExtensions() = delete;

    // True with the pattern and its image transform when the layer's first fill is an image in crop mode.
    static bool IsPatternCropLayer(const Layer& layer, VazPattern*& pattern, Maths::Matrix& imageTransform);
    // The path layer becomes an unrotated, unmirrored box around the same outline.
    static void RemoveRotationAndFlips(PathLayer& layer);
    // The same for every path layer below a plain or boolean group, whose box then follows its children
    // again. False (and nothing changed) when no path or group below is rotated.
    static bool RecursiveRemoveRotationAndFlipsForGroups(Layer& group);
    // Refits the box and the path after the vertices were edited.
    static void InvalidatePathNodeOnVertexChange(PathLayer& layer);
    // Refits the path layer into the rectangle (in the ancestor's space); rotation and mirroring end up in
    // the vertices.
    static void FillToRectBy(PathLayer& layer, const Node* ancestor, ResizeReasons reasons, const gfx::SKRect& rect);
    // Moves and resizes any layer so that its box in the ancestor's space fills the rectangle, keeping its
    // rotation.
    static void FillToRectBy(Layer& layer, const Node* ancestor, ResizeReasons reasons, const gfx::SKRect& rect);
};

} // namespace Ostrel::Vaz
