#include "model/LayoutHelper.h"

#include <algorithm>

#include "model/Node.h"

namespace Ostrel::Vaz {

gfx::SKSize LayoutHelper::ApplyMinMax(const Node& node, bool force, float width, float height) {
    return node.ApplyMinMax(force, width, height);
}

gfx::SKSize LayoutHelper::Constrain(float width, float height, float boundWidth, float boundHeight) {
    return {std::min(width, boundWidth), std::min(height, boundHeight)};
}

} // namespace Ostrel::Vaz
