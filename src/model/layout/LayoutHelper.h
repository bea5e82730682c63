#pragma once

#include <memory>
#include <optional>

#include "geometry/Thickness.h"
#include "geometry/Vector2.h"
#include "gfx/SKRect.h"
#include "gfx/SKSize.h"
#include "model/ILayoutStrategy.h"

namespace Ostrel::Vaz {

class Layer;
class Node;

// The small operations that strategies, the layout pass, inspectors, tools and undo handlers share:
// making and switching strategies, clamping to limits, rectangle and padding edits, the resize reasons of
// a layout root and where a new layer goes inside an auto layout.
class LayoutHelper {
public:
    LayoutHelper() = delete;

    // A new strategy of the kind owned by the layer (which must be a layout layer for AutoLayout and
    // Group); none for any other kind.
    static std::shared_ptr<ILayoutStrategy> ConstructLayoutStrategy(Layer& layer, LayoutStrategyType type);
    // Replaces the layer's strategy by a new one of the kind. Nothing for a layer that is not a layout
    // layer, one that already has a strategy of that kind, or None asked of a layer without one. For None
    // every child leaves layout (its layout properties, when it can no longer take part, and its fill and
    // absolute flags are dropped), then the layer's own properties. The layer is redrawn.
    static void ChangeLayoutStrategy(Layer& layer, LayoutStrategyType type);

    // The node's size clamped by its layout limits: for a layer, the limits apply (unless forced) only
    // when the layer or its parent lays out with a strategy and the layer has limits; any other node keeps
    // the given size.
    static gfx::SKSize ApplyMinMax(const Node& node, bool force, float width, float height);
    // Each dimension limited to its bound.
    static gfx::SKSize Constrain(float width, float height, float boundWidth, float boundHeight);

    static gfx::SKRect WithWidth(const gfx::SKRect& r, float width);
    static gfx::SKRect WithHeight(const gfx::SKRect& r, float height);
    static gfx::SKRect WithLeftAndWidth(const gfx::SKRect& r, float left, float width);
    static gfx::SKRect WithTopAndHeight(const gfx::SKRect& r, float top, float height);

    // New paddings with one side (or a pair of sides) replaced; uniform exactly when all four sides agree.
    static Maths::Thickness WithLeft(const Maths::Thickness& t, float value);
    static Maths::Thickness WithTop(const Maths::Thickness& t, float value);
    static Maths::Thickness WithRight(const Maths::Thickness& t, float value);
    static Maths::Thickness WithBottom(const Maths::Thickness& t, float value);
    static Maths::Thickness WithLeftAndRight(const Maths::Thickness& t, float left, float right);
    static Maths::Thickness WithTopAndBottom(const Maths::Thickness& t, float top, float bottom);

    // GroupBoundsUpdate for a layer laid out by the group strategy, AutoLayout for any other.
    static ResizeReasons GetRightResizeReasons(const Layer& layer);

    // Where a layer created or dropped at a document-space point goes among an auto layout's children:
    // before the first child whose middle lies past the point along the layout, the child count when none
    // does. None when the container is not an auto layout.
    static std::optional<int> TryGetInsertDesiredIndex(const Layer& container, Vector2 point);
};

} // namespace Ostrel::Vaz
