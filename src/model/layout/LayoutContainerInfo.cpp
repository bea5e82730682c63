#include "model/layout/LayoutContainerInfo.h"

#include <typeinfo>

#include "geometry/NumberText.h"
#include "model/layout/AutoLayoutContainerInfo.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/StrategyTypeStringConverter.h"

namespace Ostrel::Vaz {

namespace {
std::string BoolText(bool value) { return value ? "True" : "False"; }
std::string OrientationText(LayoutOrientation value) {
    return value == LayoutOrientation::Horizontal ? "Horizontal" : "Vertical";
}
std::string SizingText(SizingMode value) { return value == SizingMode::Auto ? "Auto" : "Fixed"; }
std::string AlignmentText(int value, const char* const names[4]) {
    return value >= 0 && value < 4 ? names[value] : std::to_string(value);
}
} // namespace

bool LayoutContainerInfo::Equals(const LayoutContainerInfo& other) const {
    return typeid(*this) == typeid(other) && StrategyType == other.StrategyType;
}

std::string LayoutContainerInfo::ToString() const {
    return "LayoutContainerInfo { StrategyType = " + std::string(StrategyTypeStringConverter::Text(StrategyType)) +
           " }";
}

void AutoLayoutContainerInfo::ApplyToStrategy(AutoLayoutStrategy& strategy) const {
    strategy.SetOrientation(Orientation);
    strategy.SetSpacing(Spacing);
    strategy.SetWrapSpacing(WrapSpacing);
    strategy.SetIsWrapDistribute(IsWrapDistribute);
    strategy.SetIsWrap(IsWrap);
    strategy.SetPadding(Padding);
    strategy.SetHorizontalAlignment(ContainerHorizontalAlignment);
    strategy.SetVerticalAlignment(ContainerVerticalAlignment);
    strategy.SetHorizontalSizing(HorizontalSizingMode);
    strategy.SetVerticalSizing(VerticalSizingMode);
    strategy.SetIsTextBaselineAlignment(IsTextBaselineAlignment);
    strategy.SetIncludeBorders(IsStrokesIncludedInLayout);
    strategy.SetIsItemReverseZIndex(IsItemReverseZIndex);
}

bool AutoLayoutContainerInfo::Equals(const LayoutContainerInfo& other) const {
    if (!LayoutContainerInfo::Equals(other)) return false;
    const auto& o = static_cast<const AutoLayoutContainerInfo&>(other);
    return Orientation == o.Orientation && Spacing == o.Spacing && WrapSpacing == o.WrapSpacing &&
           IsWrapDistribute == o.IsWrapDistribute && IsWrap == o.IsWrap && Padding == o.Padding &&
           HorizontalSizingMode == o.HorizontalSizingMode && VerticalSizingMode == o.VerticalSizingMode &&
           IsTextBaselineAlignment == o.IsTextBaselineAlignment &&
           ContainerHorizontalAlignment == o.ContainerHorizontalAlignment &&
           ContainerVerticalAlignment == o.ContainerVerticalAlignment &&
           IsStrokesIncludedInLayout == o.IsStrokesIncludedInLayout && IsItemReverseZIndex == o.IsItemReverseZIndex;
}

std::string AutoLayoutContainerInfo::ToString() const {
    static const char* const horizontal[4] = {"Left", "Center", "Right", "Distribute"};
    static const char* const vertical[4] = {"Top", "Center", "Bottom", "Distribute"};
    using Maths::NumberText::Invariant;
    return "AutoLayoutContainerInfo { StrategyType = " + std::string(StrategyTypeStringConverter::Text(StrategyType)) +
           ", Orientation = " + OrientationText(Orientation) + ", Spacing = " + Invariant(Spacing) +
           ", WrapSpacing = " + Invariant(WrapSpacing) + ", IsWrapDistribute = " + BoolText(IsWrapDistribute) +
           ", IsWrap = " + BoolText(IsWrap) + ", Padding = " + Padding.ToString() +
           ", HorizontalSizingMode = " + SizingText(HorizontalSizingMode) +
           ", VerticalSizingMode = " + SizingText(VerticalSizingMode) +
           ", IsTextBaselineAlignment = " + BoolText(IsTextBaselineAlignment) + ", ContainerHorizontalAlignment = " +
           AlignmentText(static_cast<int>(ContainerHorizontalAlignment), horizontal) +
           ", ContainerVerticalAlignment = " + AlignmentText(static_cast<int>(ContainerVerticalAlignment), vertical) +
           ", IsStrokesIncludedInLayout = " + BoolText(IsStrokesIncludedInLayout) +
           ", IsItemReverseZIndex = " + BoolText(IsItemReverseZIndex) + " }";
}

} // namespace Ostrel::Vaz
