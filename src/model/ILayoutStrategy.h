#pragma once

#include <cstdint>
#include <memory>

#include "gfx/SKSize.h"
#include "model/ResizeReasons.h"

namespace Ostrel::Vaz {

class LayoutLayer;

enum class LayoutStrategyType : std::uint8_t { None = 0, AutoLayout = 1, Group = 2 };
enum class LayoutOrientation : std::uint8_t { Horizontal = 0, Vertical = 1 };
// Auto hugs the content; Fixed keeps the container's size.
enum class SizingMode : std::uint8_t { Auto = 0, Fixed = 1 };

// What the layer tree asks of a container's layout strategy. The strategies themselves (auto layout,
// group layout) implement it.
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

    // The owner's measure and arrange steps, which a layout layer with a strategy hands over. The
    // defaults measure nothing and use the final size.
    virtual gfx::SKSize MeasureOverride(float, float) { return {}; }
    virtual gfx::SKSize ArrangeOverride(ResizeReasons, float width, float height) { return {width, height}; }
    // A new strategy of the same kind and settings for another layer (cloning); none when the kind does
    // not survive cloning.
    virtual std::shared_ptr<ILayoutStrategy> CloneFor(LayoutLayer&) const { return nullptr; }
};

} // namespace Ostrel::Vaz
