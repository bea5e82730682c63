#pragma once

#include <memory>
#include <vector>

#include "gfx/Forward.h"

namespace Ostrel::Vaz {
class IDoc;
class PathLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::OpCommands {

// Turns drawable paths back into editable layers. Render thread.
class PathExtensions {
public:
    PathExtensions() = delete;

    // One path layer of the document per contour of the path, each placed over its contour in the path's
    // coordinates (the space of the parent the layers are meant for), with the contour's curve handles.
    // A path layer holds one contour, so holes are layers of their own: the layers come outermost first,
    // and a contour that lies inside an odd number of others has the boolean operation Difference, the
    // rest Union, so that a boolean group of them covers what the path covers under the even-odd rule
    // (which is what the path's own rule gives for contours that do not cross, as after simplifying).
    // An empty path gives none.
    static std::vector<std::shared_ptr<Vaz::PathLayer>> ToVazPathNodes(const gfx::SKPath& path,
                                                                       const std::shared_ptr<Vaz::IDoc>& document);
};

} // namespace Ostrel::OpCommands
