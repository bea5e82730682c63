#pragma once

#include <memory>
#include <vector>

#include "geometry/Thickness.h"
#include "model/LayerFlags.h"
#include "model/layout/LayoutAlignment.h"
#include "model/layout/LayoutStrategyBase.h"
#include "model/layout/WrapRowInfo.h"
#include "platform/base/Event.h"

namespace Ostrel::Vaz {

class Layer;

// Auto layout: stacks the owner's visible children along one axis (the main axis: x for a horizontal
// layout, y for a vertical one) with spacing, padding and alignment, optionally wrapping a horizontal
// layout into rows, sharing the free main-axis space among children that grow and stretching children
// that fill across. The container hugs its content on an axis whose sizing is Auto and keeps its size on
// one that is Fixed.
//
// Every setter does nothing for an equal value; a change (except IsItemReverseZIndex) empties the row
// cache, and several setters keep the children's fill flags and the other settings consistent, so that
// editors and commands change settings only through them. Render thread only.
class AutoLayoutStrategy final : public LayoutStrategyBase {
public:
    using LayerList = std::vector<std::shared_ptr<Layer>>;

    explicit AutoLayoutStrategy(LayoutLayer& owner);

    LayoutStrategyType StrategyType() const override { return LayoutStrategyType::AutoLayout; }

    // ---- Settings (defaults: horizontal, left, top, spacing 0, hug both ways, no wrap, padding 0)
    LayoutOrientation Orientation() const override { return m_orientation; }
    // Raises OrientationChanged and "Icon". The children's fill flags are left alone: a caller that
    // switches orientation swaps them (Layer::TrySwapLayoutStretch).
    void SetOrientation(LayoutOrientation value);
    Vaz::HorizontalAlignment HorizontalAlignment() const { return m_horizontalAlignment; }
    // Distribute in a horizontal layout clears every child's grow flag and fixes the width. Raises "Icon".
    void SetHorizontalAlignment(Vaz::HorizontalAlignment value);
    Vaz::VerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    // Distribute in a vertical layout clears every child's grow flag and fixes the height. Raises "Icon".
    void SetVerticalAlignment(Vaz::VerticalAlignment value);
    // The gap between neighbours on the main axis; may be negative. Equal within 0.0001.
    float Spacing() const { return m_spacing; }
    void SetSpacing(float value);
    // The gap between wrapped rows; 0 or below is stored as 0. Equal within 0.0001.
    float WrapSpacing() const { return m_wrapSpacing; }
    void SetWrapSpacing(float value);
    SizingMode HorizontalSizing() const override { return m_horizontalSizing; }
    // Auto in a vertical layout whose children all fill across clears their fill-across flags; Auto in a
    // horizontal layout clears every grow flag and turns a Distribute alignment into Center.
    void SetHorizontalSizing(SizingMode value) override;
    SizingMode VerticalSizing() const override { return m_verticalSizing; }
    // The mirror image of SetHorizontalSizing.
    void SetVerticalSizing(SizingMode value) override;
    // In horizontal layouts the children of a row share the first text baseline.
    bool IsTextBaselineAlignment() const { return m_isTextBaselineAlignment; }
    void SetIsTextBaselineAlignment(bool value);
    // The children's sizes and limits include the outer thickness of their borders. A change redraws every
    // child with a visible border.
    bool IncludeBorders() const override { return m_includeBorders; }
    void SetIncludeBorders(bool value);
    // Children are drawn last to first; layout ignores it. Stores only.
    bool IsItemReverseZIndex() const { return m_isItemReverseZIndex; }
    void SetIsItemReverseZIndex(bool value);
    // Horizontal layouts break into rows that fit the inner width. Raises "Icon".
    bool IsWrap() const { return m_isWrap; }
    void SetIsWrap(bool value);
    // The free vertical space is spread over the gaps between rows instead of WrapSpacing. Turning it on
    // in a horizontal layout clears every grow flag and fixes the width.
    bool IsWrapDistribute() const { return m_isWrapDistribute; }
    void SetIsWrapDistribute(bool value);
    // The inner margin. Equal when every side differs by less than 0.0001.
    const Maths::Thickness& Padding() const { return m_padding; }
    void SetPadding(const Maths::Thickness& value);

    // Raised with the strategy and the new orientation.
    Event<AutoLayoutStrategy&, LayoutOrientation>& OrientationChanged() { return m_orientationChanged; }

    // The rows of the last layout. When empty while there are children to place, they are split again
    // from the owner's size (its LayoutSize when it is rotated, less its border thickness when its own auto
    // layout parent counts borders) and kept.
    const std::vector<WrapRowInfo>& WrapRowsInfo();
    // Empties the row cache.
    void ResetRows() { m_rows.clear(); }

    // ---- Children
    // Every child fills across (true without children).
    bool AllLayersStretched() const;
    // Some child is visible and not absolutely positioned.
    bool HasLayoutChilds() const;
    // The children auto layout places: visible, not absolutely positioned, not prototype hotspots, in child
    // order.
    LayerList GetLayoutChilds() const;
    // The most negative spacing that still leaves the smallest child visible: minus the smallest non-zero
    // main-axis desired size of the visible, not absolute children (0 when there is none).
    float GetMinSpacing() const;
    // The spacing measure and arrange use: the larger of Spacing and GetMinSpacing (a NaN spreads).
    float EffectiveSpacing() const;

    // Makes the children's fill flags agree with the settings: no fill-across in a wrapping horizontal
    // layout, and unless both sizings are fixed, no flag that would make the hugging size depend on itself.
    void TryBringToProperCondition() override;
    // Copies every setting of another auto layout directly: no setter rules, no events.
    void ApplyPropertiesFrom(const AutoLayoutStrategy& other);
    // Scales padding, spacing and wrap spacing for a container scaled by factor, each rounded to two
    // decimals; a wrapping layout keeps its widest row's total. Empties the row cache.
    void ApplyScale(float factor);

    // Hug or fixed size from the children; the rows of a wrapping or baseline layout are kept.
    gfx::SKSize MeasureOverride(float availableWidth, float availableHeight) override;
    // Places every child that auto layout places; returns the final size.
    gfx::SKSize ArrangeOverride(ResizeReasons reasons, float width, float height) override;

private:
    struct FillDistribution;
    struct Limits;

    // Splits the children into rows for a container of the given size with the given spacing.
    std::vector<WrapRowInfo> SplitRows(const LayerList& children, float width, float height, float spacing) const;
    // A row of children sharing their first baseline.
    WrapRowInfo BaselineRow(LayerList children) const;
    FillDistribution DistributeFill(const LayerList& row, float width, float height, float spacing) const;
    // The gap between rows of the current row cache.
    float RowGap(float height) const;
    // The top and height of a child of a wrapping or baseline row.
    void PlaceInRow(std::size_t rowIndex, std::size_t indexInRow, bool fillsAcross, float height, float rowGap,
                    float& top, float& childHeight) const;
    // The child's size limits: its own, or its outlined ones when borders count.
    Limits ChildLimits(Layer& child) const;
    // Clears the flag on every child.
    void ClearChildFlag(LayerFlags flag);
    void RaiseIcon();

    LayoutOrientation m_orientation = LayoutOrientation::Horizontal;
    Vaz::HorizontalAlignment m_horizontalAlignment = Vaz::HorizontalAlignment::Left;
    Vaz::VerticalAlignment m_verticalAlignment = Vaz::VerticalAlignment::Top;
    float m_spacing = 0;
    Event<AutoLayoutStrategy&, LayoutOrientation> m_orientationChanged;
    std::vector<WrapRowInfo> m_rows;
    float m_wrapSpacing = 0;
    SizingMode m_horizontalSizing = SizingMode::Auto;
    SizingMode m_verticalSizing = SizingMode::Auto;
    bool m_isTextBaselineAlignment = false;
    bool m_includeBorders = false;
    bool m_isItemReverseZIndex = false;
    bool m_isWrap = false;
    bool m_isWrapDistribute = false;
    Maths::Thickness m_padding{0.0f};
};

} // namespace Ostrel::Vaz
