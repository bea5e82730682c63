#include "model/layout/GroupLayoutStrategy.h"

#include <cmath>
#include <optional>

#include "geometry/MathCore.h"
#include "geometry/SkiaSizeExtensions.h"
#include "model/GroupBase.h"
#include "model/ILayersCollection.h"
#include "model/LayoutLayer.h"
#include "model/ShapeLayer.h"
#include "model/layout/AutoLayoutDetail.h"

namespace Ostrel::Vaz {

namespace {

bool IsGroupLike(const Layer& layer) {
    const auto* layout = dynamic_cast<const LayoutLayer*>(&layer);
    return layout && layout->IsGroupKind();
}

// A child's box in its group's space: a nested group by its own content, any other child by its measured
// size (its own size until it has been measured).
gfx::SKRect GroupChildRect(Layer& child) {
    gfx::SKRect own;
    if (IsGroupLike(child)) {
        own = GroupLayoutStrategy::GetChildBounds(child);
    } else {
        gfx::SKSize size = child.Size();
        if (child.HasLayoutProperties() && child.LayoutProperties().PreviousMeasure)
            size = child.LayoutProperties().LayoutSize;
        own = gfx::SKRect(0, 0, size.width, size.height);
    }
    return child.Transform().MapRect(own);
}

bool CountsForBounds(Layer& child) { return (child.IsVisible() || child.IsMask()) && !child.HasAppliedMasks(); }

} // namespace

GroupLayoutStrategy::GroupLayoutStrategy(LayoutLayer& owner) : LayoutStrategyBase(owner) { m_isCanLayoutHidden = true; }

gfx::SKRect GroupLayoutStrategy::GetChildBounds(Layer& layer) {
    if (auto* shape = dynamic_cast<ShapeLayer*>(&layer)) return shape->GetLocalChildrenBounds();
    std::optional<gfx::SKRect> bounds;
    for (const auto& child : layer.Layers()) {
        if (!child || !CountsForBounds(*child)) continue;
        gfx::SKRect r = GroupChildRect(*child);
        bounds = bounds ? gfx::SKRect(Maths::MathCore::IeeeMin(bounds->left, r.left),
                                      Maths::MathCore::IeeeMin(bounds->top, r.top),
                                      Maths::MathCore::IeeeMax(bounds->right, r.right),
                                      Maths::MathCore::IeeeMax(bounds->bottom, r.bottom))
                        : r;
    }
    return bounds.value_or(gfx::SKRect(0, 0, 0, 0));
}

gfx::SKSize GroupLayoutStrategy::MeasureOverride(float availableWidth, float availableHeight) {
    LayoutLayer& owner = Owner();
    auto& props = owner.LayoutProperties();
    if (owner.Layers().Count() == 0) {
        props.LayoutSize = owner.Size();
        props.OutlinedLayoutSize = owner.SizeOutlined().Size();
        if (owner.IsParentAutoLayoutIncludeBorders()) return props.OutlinedLayoutSize;
        return owner.Transform().MapSize(owner.Size()).Size();
    }
    auto* group = dynamic_cast<GroupBase*>(&owner);
    if (group && group->IsVisibleEmpty()) {
        props.LayoutSize = {};
        props.OutlinedLayoutSize = {};
        return {};
    }
    for (const auto& child : owner.Layers()) AutoLayoutDetail::MeasureChild(*child, availableWidth, availableHeight);
    gfx::SKSize size = GetChildBounds(owner).Size();
    if (std::isfinite(availableWidth)) size.width = availableWidth;
    props.LayoutSize = size;
    Maths::Thickness outer = AutoLayoutDetail::OuterThickness(owner);
    props.OutlinedLayoutSize = Maths::SkiaSizeExtensions::Inflate(size, outer);
    if (owner.IsParentAutoLayoutIncludeBorders()) size = Maths::SkiaSizeExtensions::Inflate(size, outer);
    float angle = AutoLayoutDetail::RotationOf(owner);
    if (std::fabs(angle) < 1e-10f) return size;
    return Maths::Matrix::CreateRotation(angle).MapRect({0, 0, size.width, size.height}).Size();
}

gfx::SKSize GroupLayoutStrategy::ArrangeOverride(ResizeReasons reasons, float width, float height) {
    LayoutLayer& owner = Owner();
    auto* group = dynamic_cast<GroupBase*>(&owner);
    if (owner.Layers().Count() == 0 || (group && group->IsVisibleEmpty())) return owner.LayoutProperties().DesiredSize;
    gfx::SKRect b = GetChildBounds(owner);
    ResizeReasons childReasons = reasons | ResizeReasons::GroupBoundsUpdate;
    for (int i = 0; i < owner.Layers().Count(); ++i) {
        const std::shared_ptr<Layer> child = owner.Layers().At(i);
        gfx::SKRect r = GroupChildRect(*child);
        r = {r.left - b.left, r.top - b.top, r.right - b.left, r.bottom - b.top};
        child->Arrange(childReasons, r);
    }
    // b lies in the group's own space; the group's box in its parent's space is b mapped by its transform.
    owner.SetLayoutBounds(ResizeReasons::GroupBoundsUpdate, owner.Transform().MapRect(b));
    return {width, height};
}

} // namespace Ostrel::Vaz
