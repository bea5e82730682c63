#include "model/GroupLayoutStrategy.h"

#include <algorithm>
#include <optional>

#include "model/ILayersCollection.h"
#include "model/LayoutLayer.h"
#include "model/ShapeLayer.h"

namespace Ostrel::Vaz {

std::shared_ptr<ILayoutStrategy> GroupLayoutStrategy::CloneFor(LayoutLayer& owner) const {
    return std::make_shared<GroupLayoutStrategy>(owner);
}

namespace {

gfx::SKRect ChildRect(Layer& child) {
    gfx::SKRect own;
    auto* layout = dynamic_cast<LayoutLayer*>(&child);
    if (layout && layout->IsGroupKind())
        own = GroupLayoutStrategy::GetChildBounds(child);
    else
        own = gfx::SKRect(0, 0, child.Width(), child.Height());
    return child.Transform().MapRect(own);
}

} // namespace

gfx::SKRect GroupLayoutStrategy::GetChildBounds(Layer& layer) {
    if (auto* shape = dynamic_cast<ShapeLayer*>(&layer)) return shape->GetLocalChildrenBounds();
    std::optional<gfx::SKRect> bounds;
    for (const auto& child : layer.Layers()) {
        if (!child || !(child->IsVisible() || child->IsMask()) || child->HasAppliedMasks()) continue;
        gfx::SKRect r = ChildRect(*child);
        bounds = bounds ? gfx::SKRect(std::min(bounds->left, r.left), std::min(bounds->top, r.top),
                                      std::max(bounds->right, r.right), std::max(bounds->bottom, r.bottom))
                        : r;
    }
    return bounds.value_or(gfx::SKRect(0, 0, 0, 0));
}

} // namespace Ostrel::Vaz
