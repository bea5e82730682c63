#pragma once

#include <memory>
#include <vector>

#include "geometry/VazPathBasic.h"
#include "gfx/Forward.h"

namespace Ostrel::Vaz {

class IDoc;
class Node;
class PathLayer;

// Moving outlines between a layer and its parent, and splitting drawn paths into path layers.
class PathExtensions {
public:
    PathExtensions() = delete;

    // A new path value: a copy of the value's path moved into the node's parent space by its transform
    // override, else its transform. The value itself is left as it was.
    static Ostrel::Paths::VazPathBasic WithTransform(const Ostrel::Paths::VazPathBasic& value, const Node& node);
    // One new path layer of the document per contour that has an extent, in the path's coordinates and
    // outside any tree: its vertices in the unit square of its box, its box at least 1 by 1. No path gives
    // none.
    static std::vector<std::shared_ptr<PathLayer>> ToVazPathNodes(const gfx::SKPath* path,
                                                                  const std::shared_ptr<IDoc>& document);
};

} // namespace Ostrel::Vaz
