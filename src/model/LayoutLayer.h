#pragma once

#include <memory>

#include "model/StyledLayer.h"

namespace Ostrel::Vaz {

// A styled layer that lays out its children through an optional layout strategy: the base of boxes (and
// through them frames, components and instances), groups and boolean shape groups. Without a strategy
// it keeps its own size. Render thread only.
class LayoutLayer : public StyledLayer {
public:
    using Layer::Dispose;

    bool IsLayoutLayer() const override { return true; }
    ILayoutStrategy* LayoutStrategy() const override { return m_layoutStrategy.get(); }
    const std::shared_ptr<ILayoutStrategy>& LayoutStrategyPtr() const { return m_layoutStrategy; }
    // Stores the strategy (none removes it), updates the children's InsideAutoLayout and raises "Icon".
    void SetLayoutStrategy(std::shared_ptr<ILayoutStrategy> strategy);

    // With a strategy, the strategy's measure; without, the own size clamped by the layout limits (the
    // outlined one when the auto-layout parent counts borders), remembered as the clamped size.
    gfx::SKSize MeasureOverride(float availableWidth, float availableHeight) override;
    // With a strategy, the strategy's arrange; without, the final size unchanged.
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height) override;

    // The styled-layer copy, then the strategy by LayoutHelper::ChangeLayoutStrategy: auto layout with
    // every setting copied; group layout only onto a group or boolean shape group; anything else leaves
    // the target without one.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

    // Groups and boolean shape groups (they may take a group strategy on cloning).
    virtual bool IsGroupKind() const { return false; }

protected:
    LayoutLayer(std::weak_ptr<IDoc> document, bool container);

    // The children united under the winding rule (no style), in the parent's space; empty without an
    // outline. The outline of groups, and of boxes inside boolean groups and masks.
    Ostrel::Paths::VazPathBasic ChildrenUnionInParentSpace();

private:
    std::shared_ptr<ILayoutStrategy> m_layoutStrategy;
};

} // namespace Ostrel::Vaz
