#pragma once

#include "gfx/SKRect.h"
#include "model/layout/LayoutStrategyBase.h"

namespace Ostrel::Vaz {

class Layer;

// The layout strategy of groups and boolean shape groups: it never moves children relative to each other;
// it makes the group's own bounds follow the union of its children, so that after any child moved,
// resized, was shown or hidden or was laid out by an inner auto layout the group wraps its content again
// without anything moving on the canvas. Hidden children are measured and arranged too, so that they keep
// their place when shown again. Render thread only.
class GroupLayoutStrategy final : public LayoutStrategyBase {
public:
    explicit GroupLayoutStrategy(LayoutLayer& owner);

    LayoutStrategyType StrategyType() const override { return LayoutStrategyType::Group; }
    bool IsCanLayoutHidden() const override { return true; }

    // The extent of a layer's content in its own space: a boolean shape group's own children bounds;
    // otherwise the union of the boxes of the children that are visible or masks and not clipped by a
    // mask, a nested group counting with its own content mapped by its transform; (0, 0, 0, 0) for none.
    static gfx::SKRect GetChildBounds(Layer& layer);

    // The children's extent (the available width when that is finite), grown by borders and turned as the
    // layout parent needs it; (0, 0) when every child is hidden.
    gfx::SKSize MeasureOverride(float availableWidth, float availableHeight) override;
    // Moves the children so that their extent starts at the group's origin and moves the group the other
    // way. Nothing for a group without children or with every child hidden.
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height) override;
};

} // namespace Ostrel::Vaz
