#pragma once

#include "model/ILayoutStrategy.h"

namespace Ostrel::Vaz {

class LayoutLayer;

// The base of the layout strategies: the owning layer, set once, and whether hidden children take part
// in measure and arrange. A strategy lives as long as it stays its layer's LayoutStrategy; the layer
// owns it. Render thread only.
class LayoutStrategyBase : public ILayoutStrategy {
public:
    LayoutLayer& Owner() const { return *m_owner; }

    bool IsCanLayoutHidden() const override { return m_isCanLayoutHidden; }

    gfx::SKSize MeasureOverride(float availableWidth, float availableHeight) override = 0;
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height) override = 0;

protected:
    explicit LayoutStrategyBase(LayoutLayer& owner) : m_owner(&owner) {}

    bool m_isCanLayoutHidden = false;

private:
    LayoutLayer* m_owner;
};

} // namespace Ostrel::Vaz
