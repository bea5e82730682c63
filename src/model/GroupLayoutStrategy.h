#pragma once

#include "gfx/SKRect.h"
#include "model/ILayoutStrategy.h"

namespace Ostrel::Vaz {

class Layer;

// The layout strategy of groups and boolean shape groups: the group's bounds follow its children, hidden
// ones included. This holds what the layer tree asks of it (its kind and the children's extent); the
// layout pass's measure and arrange steps use the interface's defaults.
class GroupLayoutStrategy : public ILayoutStrategy {
public:
    explicit GroupLayoutStrategy(LayoutLayer& owner) : m_owner(&owner) {}

    LayoutStrategyType StrategyType() const override { return LayoutStrategyType::Group; }
    bool IsCanLayoutHidden() const override { return true; }
    std::shared_ptr<ILayoutStrategy> CloneFor(LayoutLayer& owner) const override;

    LayoutLayer& Owner() const { return *m_owner; }

    // The extent of a layer's content in its own space: a boolean shape group's own children bounds;
    // otherwise the union of the boxes of the children that are visible or masks and not clipped by a
    // mask, a nested group counting with its own content mapped by its transform; (0, 0, 0, 0) for none.
    static gfx::SKRect GetChildBounds(Layer& layer);

private:
    LayoutLayer* m_owner;
};

} // namespace Ostrel::Vaz
