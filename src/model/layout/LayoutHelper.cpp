#include "model/layout/LayoutHelper.h"

#include <algorithm>

#include "model/ILayersCollection.h"
#include "model/LayoutLayer.h"
#include "model/Node.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/GroupLayoutStrategy.h"

namespace Ostrel::Vaz {

std::shared_ptr<ILayoutStrategy> LayoutHelper::ConstructLayoutStrategy(Layer& layer, LayoutStrategyType type) {
    auto* layout = dynamic_cast<LayoutLayer*>(&layer);
    if (!layout) return nullptr;
    switch (type) {
        case LayoutStrategyType::AutoLayout: return std::make_shared<AutoLayoutStrategy>(*layout);
        case LayoutStrategyType::Group: return std::make_shared<GroupLayoutStrategy>(*layout);
        default: return nullptr;
    }
}

void LayoutHelper::ChangeLayoutStrategy(Layer& layer, LayoutStrategyType type) {
    auto* layout = dynamic_cast<LayoutLayer*>(&layer);
    if (!layout) return;
    ILayoutStrategy* current = layout->LayoutStrategy();
    if (type == LayoutStrategyType::AutoLayout && dynamic_cast<AutoLayoutStrategy*>(current)) return;
    if (type == LayoutStrategyType::Group && dynamic_cast<GroupLayoutStrategy*>(current)) return;
    if (type != LayoutStrategyType::AutoLayout && type != LayoutStrategyType::Group && !current) return;
    layout->SetLayoutStrategy(ConstructLayoutStrategy(layer, type));
    if (!layout->LayoutStrategy()) {
        for (const auto& child : layout->Layers()) {
            child->TryClearLayoutProperties();
            child->SetLayerFlag(LayerFlags::LayoutStretch, false);
            child->SetLayerFlag(LayerFlags::LayoutGrowStretch, false);
            child->SetLayerFlag(LayerFlags::LayoutFixPos, false);
        }
        layout->TryClearLayoutProperties();
    }
    layout->SetDirty();
}

gfx::SKSize LayoutHelper::ApplyMinMax(const Node& node, bool force, float width, float height) {
    return node.ApplyMinMax(force, width, height);
}

gfx::SKSize LayoutHelper::Constrain(float width, float height, float boundWidth, float boundHeight) {
    return {std::min(width, boundWidth), std::min(height, boundHeight)};
}

gfx::SKRect LayoutHelper::WithWidth(const gfx::SKRect& r, float width) {
    return {r.left, r.top, r.left + width, r.bottom};
}

gfx::SKRect LayoutHelper::WithHeight(const gfx::SKRect& r, float height) {
    return {r.left, r.top, r.right, r.top + height};
}

gfx::SKRect LayoutHelper::WithLeftAndWidth(const gfx::SKRect& r, float left, float width) {
    return {left, r.top, left + width, r.bottom};
}

gfx::SKRect LayoutHelper::WithTopAndHeight(const gfx::SKRect& r, float top, float height) {
    return {r.left, top, r.right, top + height};
}

Maths::Thickness LayoutHelper::WithLeft(const Maths::Thickness& t, float value) {
    return {value, t.Top(), t.Right(), t.Bottom()};
}

Maths::Thickness LayoutHelper::WithTop(const Maths::Thickness& t, float value) {
    return {t.Left(), value, t.Right(), t.Bottom()};
}

Maths::Thickness LayoutHelper::WithRight(const Maths::Thickness& t, float value) {
    return {t.Left(), t.Top(), value, t.Bottom()};
}

Maths::Thickness LayoutHelper::WithBottom(const Maths::Thickness& t, float value) {
    return {t.Left(), t.Top(), t.Right(), value};
}

Maths::Thickness LayoutHelper::WithLeftAndRight(const Maths::Thickness& t, float left, float right) {
    return {left, t.Top(), right, t.Bottom()};
}

Maths::Thickness LayoutHelper::WithTopAndBottom(const Maths::Thickness& t, float top, float bottom) {
    return {t.Left(), top, t.Right(), bottom};
}

ResizeReasons LayoutHelper::GetRightResizeReasons(const Layer& layer) {
    bool group = layer.IsLayoutLayer() && dynamic_cast<GroupLayoutStrategy*>(layer.LayoutStrategy());
    return group ? ResizeReasons::GroupBoundsUpdate : ResizeReasons::AutoLayout;
}

std::optional<int> LayoutHelper::TryGetInsertDesiredIndex(const Layer& container, Vector2 point) {
    auto* strategy =
        container.IsLayoutLayer() ? dynamic_cast<AutoLayoutStrategy*>(container.LayoutStrategy()) : nullptr;
    if (!strategy) return std::nullopt;
    const ILayersCollection& children = container.Layers();
    if (children.Count() == 0) return 0;
    Vector2 local = container.RenderTransform().Invert().MapPoint(point);
    if (strategy->Orientation() == LayoutOrientation::Vertical) {
        if (local.X >= 0 && local.X < container.Width() && local.Y >= 0) {
            for (int i = 0; i < children.Count(); ++i) {
                gfx::SKRect b = children.At(i)->BoundsLocal();
                if ((b.top + b.bottom) * 0.5f > local.Y) return i;
            }
        }
    } else if (local.Y >= 0 && local.Y < container.Height()) {
        float previous = 0;
        for (int i = 0; i < children.Count(); ++i) {
            gfx::SKRect b = children.At(i)->BoundsLocal();
            float middle = (b.left + b.right) * 0.5f;
            if (local.X >= previous && local.X < middle) return i;
            previous = middle;
        }
    }
    return children.Count();
}

} // namespace Ostrel::Vaz
