#pragma once

#include "gfx/SKRect.h"

namespace Ostrel::Vaz {

class Layer;

// The kind tests the tree walks make: "exactly" means that class alone, the others include subclasses.
class LayerKinds {
public:
    LayerKinds() = delete;

    static bool IsExactGroup(const Layer& layer);
    static bool IsExactShapeGroup(const Layer& layer);
    static bool IsExactInstance(const Layer& layer);
    static bool IsExactPage(const Layer& layer);
    // A plain group or anything derived from it.
    static bool IsGroup(const Layer& layer);
    // A frame, components included.
    static bool IsFrame(const Layer& layer);
    // A path layer whose path has exactly two straight vertices.
    static bool IsLine(const Layer& layer);
    // Whether a line layer's segment (its first two vertices in document space) crosses an edge of the
    // rectangle: top, right, bottom, left, in that order.
    static bool LineCrossesRectEdges(const Layer& line, const gfx::SKRect& rect);
};

} // namespace Ostrel::Vaz
