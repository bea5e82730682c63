#pragma once

#include <cstdint>

#include "gfx/SKSize.h"
#include "model/ResizeReasons.h"

namespace Ostrel::Vaz {

enum class LayoutStrategyType : std::uint8_t { None = 0, AutoLayout = 1, Group = 2 };
enum class LayoutOrientation : std::uint8_t { Horizontal = 0, Vertical = 1 };
// Auto hugs the content; Fixed keeps the container's size.
enum class SizingMode : std::uint8_t { Auto = 0, Fixed = 1 };

// A container's layout strategy as the layer tree and the layout pass reach it. The strategies (auto
// layout, group layout) derive from LayoutStrategyBase.
class ILayoutStrategy {
public:
    virtual ~ILayoutStrategy() = default;

    // The exact kind: AutoLayout only for the auto-layout strategy, Group only for the group strategy.
    virtual LayoutStrategyType StrategyType() const = 0;
    // Whether hidden children are laid out as well.
    virtual bool IsCanLayoutHidden() const = 0;

    // Auto layout only; the defaults suit the other kinds.
    virtual bool IncludeBorders() const { return false; }
    virtual LayoutOrientation Orientation() const { return LayoutOrientation::Horizontal; }
    virtual SizingMode HorizontalSizing() const { return SizingMode::Fixed; }
    virtual void SetHorizontalSizing(SizingMode) {}
    virtual SizingMode VerticalSizing() const { return SizingMode::Fixed; }
    virtual void SetVerticalSizing(SizingMode) {}

    // Brings the owner's children's layout flags into a state the strategy supports. Nothing by default.
    virtual void TryBringToProperCondition() {}

    // The owner's measure and arrange steps, which a layout layer with a strategy hands over. The
    // defaults measure nothing and use the final size.
    virtual gfx::SKSize MeasureOverride(float, float) { return {}; }
    virtual gfx::SKSize ArrangeOverride(ResizeReasons, float width, float height) { return {width, height}; }
};

} // namespace Ostrel::Vaz
