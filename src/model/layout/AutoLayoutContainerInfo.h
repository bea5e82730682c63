#pragma once

#include "geometry/Thickness.h"
#include "model/layout/LayoutAlignment.h"
#include "model/layout/LayoutContainerInfo.h"

namespace Ostrel::Vaz {

class AutoLayoutStrategy;

// Stored auto-layout settings; each field means what the strategy's setting of the same role means.
class AutoLayoutContainerInfo final : public LayoutContainerInfo {
public:
    AutoLayoutContainerInfo() { StrategyType = LayoutStrategyType::AutoLayout; }

    LayoutOrientation Orientation = LayoutOrientation::Horizontal;
    float Spacing = 0;
    float WrapSpacing = 0;
    bool IsWrapDistribute = false;
    bool IsWrap = false;
    Maths::Thickness Padding{0.0f};
    SizingMode HorizontalSizingMode = SizingMode::Auto;
    SizingMode VerticalSizingMode = SizingMode::Auto;
    bool IsTextBaselineAlignment = false;
    HorizontalAlignment ContainerHorizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment ContainerVerticalAlignment = VerticalAlignment::Top;
    bool IsStrokesIncludedInLayout = false;
    bool IsItemReverseZIndex = false;

    // Copies the record into a live strategy through its setters, in an order that lets the later
    // explicit values win over what earlier setters changed: orientation, spacing, wrap spacing, wrap
    // distribution, wrap, padding, alignments, sizings, text baseline, borders, reverse order.
    void ApplyToStrategy(AutoLayoutStrategy& strategy) const;

    bool Equals(const LayoutContainerInfo& other) const override;
    std::string ToString() const override;
};

} // namespace Ostrel::Vaz
