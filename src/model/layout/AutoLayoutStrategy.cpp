// Auto-layout settings, the rules that keep them consistent with the children's fill flags, copying and
// scaling. Measure and arrange are in AutoLayoutStrategyLayout.cpp.
#include "model/layout/AutoLayoutStrategy.h"

#include <cmath>

#include "geometry/MathCore.h"
#include "model/ILayersCollection.h"
#include "model/LayoutLayer.h"
#include "model/Pca.h"
#include "model/layout/AutoLayoutDetail.h"
#include "style/VazStyleExtensions.h"

namespace Ostrel::Vaz {

using namespace AutoLayoutDetail;

namespace {

constexpr float kSettingTolerance = 0.0001f;

bool CloseTo(float a, float b) { return std::fabs(a - b) < kSettingTolerance; }

bool SamePadding(const Maths::Thickness& a, const Maths::Thickness& b) {
    return CloseTo(a.Left(), b.Left()) && CloseTo(a.Top(), b.Top()) && CloseTo(a.Right(), b.Right()) &&
           CloseTo(a.Bottom(), b.Bottom());
}

// v rounded to two decimals, ties to even; magnitudes of 100,000,000 and more stay as they are.
float RoundToHundredths(float v) {
    if (!(std::fabs(v) < 1e8f)) return v;
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100) / 100);
}

} // namespace

AutoLayoutStrategy::AutoLayoutStrategy(LayoutLayer& owner) : LayoutStrategyBase(owner) {}

// ---- Settings

void AutoLayoutStrategy::SetOrientation(LayoutOrientation value) {
    if (value == m_orientation) return;
    m_orientation = value;
    ResetRows();
    m_orientationChanged.Raise(*this, value);
    RaiseIcon();
}

void AutoLayoutStrategy::SetHorizontalAlignment(Vaz::HorizontalAlignment value) {
    if (value == m_horizontalAlignment) return;
    m_horizontalAlignment = value;
    ResetRows();
    if (value == Vaz::HorizontalAlignment::Distribute && m_orientation == LayoutOrientation::Horizontal) {
        ClearChildFlag(LayerFlags::LayoutGrowStretch);
        SetHorizontalSizing(SizingMode::Fixed);
    }
    RaiseIcon();
}

void AutoLayoutStrategy::SetVerticalAlignment(Vaz::VerticalAlignment value) {
    if (value == m_verticalAlignment) return;
    m_verticalAlignment = value;
    ResetRows();
    if (value == Vaz::VerticalAlignment::Distribute && m_orientation == LayoutOrientation::Vertical) {
        ClearChildFlag(LayerFlags::LayoutGrowStretch);
        SetVerticalSizing(SizingMode::Fixed);
    }
    RaiseIcon();
}

void AutoLayoutStrategy::SetSpacing(float value) {
    if (CloseTo(value, m_spacing)) return;
    m_spacing = value;
    ResetRows();
}

void AutoLayoutStrategy::SetWrapSpacing(float value) {
    if (CloseTo(value, m_wrapSpacing)) return;
    m_wrapSpacing = value <= 0 ? 0.0f : value;
    ResetRows();
}

void AutoLayoutStrategy::SetHorizontalSizing(SizingMode value) {
    if (value == m_horizontalSizing) return;
    m_horizontalSizing = value;
    ResetRows();
    if (value != SizingMode::Auto) return;
    if (m_orientation == LayoutOrientation::Vertical) {
        if (AllLayersStretched()) ClearChildFlag(LayerFlags::LayoutStretch);
    } else {
        ClearChildFlag(LayerFlags::LayoutGrowStretch);
        if (m_horizontalAlignment == Vaz::HorizontalAlignment::Distribute)
            SetHorizontalAlignment(Vaz::HorizontalAlignment::Center);
    }
}

void AutoLayoutStrategy::SetVerticalSizing(SizingMode value) {
    if (value == m_verticalSizing) return;
    m_verticalSizing = value;
    ResetRows();
    if (value != SizingMode::Auto) return;
    if (m_orientation == LayoutOrientation::Horizontal) {
        if (AllLayersStretched()) ClearChildFlag(LayerFlags::LayoutStretch);
    } else {
        ClearChildFlag(LayerFlags::LayoutGrowStretch);
        if (m_verticalAlignment == Vaz::VerticalAlignment::Distribute)
            SetVerticalAlignment(Vaz::VerticalAlignment::Center);
    }
}

void AutoLayoutStrategy::SetIsTextBaselineAlignment(bool value) {
    if (value == m_isTextBaselineAlignment) return;
    m_isTextBaselineAlignment = value;
    ResetRows();
}

void AutoLayoutStrategy::SetIncludeBorders(bool value) {
    if (value == m_includeBorders) return;
    m_includeBorders = value;
    ResetRows();
    for (const auto& child : Owner().Layers()) {
        auto* styled = dynamic_cast<StyledLayer*>(child.get());
        if (styled && VazStyleExtensions::HasVisible(styled->Style().Borders().Span())) styled->SetDirty();
    }
}

void AutoLayoutStrategy::SetIsItemReverseZIndex(bool value) { m_isItemReverseZIndex = value; }

void AutoLayoutStrategy::SetIsWrap(bool value) {
    if (value == m_isWrap) return;
    m_isWrap = value;
    ResetRows();
    RaiseIcon();
}

void AutoLayoutStrategy::SetIsWrapDistribute(bool value) {
    if (value == m_isWrapDistribute) return;
    m_isWrapDistribute = value;
    ResetRows();
    if (value && m_orientation == LayoutOrientation::Horizontal) {
        ClearChildFlag(LayerFlags::LayoutGrowStretch);
        SetHorizontalSizing(SizingMode::Fixed);
    }
}

void AutoLayoutStrategy::SetPadding(const Maths::Thickness& value) {
    if (SamePadding(value, m_padding)) return;
    m_padding = value;
    ResetRows();
}

const std::vector<WrapRowInfo>& AutoLayoutStrategy::WrapRowsInfo() {
    if (!m_rows.empty()) return m_rows;
    LayerList children = GetLayoutChilds();
    if (children.empty()) return m_rows;
    LayoutLayer& owner = Owner();
    gfx::SKSize size = owner.Size();
    if (std::fabs(RotationOf(owner)) >= 0.0001f) {
        size = owner.LayoutProperties().LayoutSize;
    } else if (owner.IsParentAutoLayoutIncludeBorders()) {
        Maths::Thickness t = OuterThickness(owner);
        size = {size.width - t.Left() - t.Right(), size.height - t.Top() - t.Bottom()};
    }
    m_rows = SplitRows(children, size.width, size.height, EffectiveSpacing());
    return m_rows;
}

// ---- Children

bool AutoLayoutStrategy::AllLayersStretched() const {
    for (const auto& child : Owner().Layers())
        if (!FillsAcross(*child)) return false;
    return true;
}

bool AutoLayoutStrategy::HasLayoutChilds() const {
    for (const auto& child : Owner().Layers())
        if (IsLayoutChild(*child)) return true;
    return false;
}

AutoLayoutStrategy::LayerList AutoLayoutStrategy::GetLayoutChilds() const {
    LayerList result;
    const ILayersCollection& layers = Owner().Layers();
    result.reserve(static_cast<std::size_t>(layers.Count()));
    for (const auto& child : layers)
        if (IsPlacedChild(*child)) result.push_back(child);
    return result;
}

float AutoLayoutStrategy::GetMinSpacing() const {
    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    float smallest = 0;
    for (const auto& child : Owner().Layers()) {
        if (!IsLayoutChild(*child)) continue;
        const gfx::SKSize& desired = child->LayoutProperties().DesiredSize;
        float size = horizontal ? desired.width : desired.height;
        smallest = smallest == 0 ? size : Maths::MathCore::IeeeMin(smallest, size);
    }
    return smallest == 0 ? 0.0f : -smallest;
}

float AutoLayoutStrategy::EffectiveSpacing() const { return Maths::MathCore::IeeeMax(m_spacing, GetMinSpacing()); }

void AutoLayoutStrategy::TryBringToProperCondition() {
    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    if (horizontal && m_isWrap) ClearChildFlag(LayerFlags::LayoutStretch);
    if (m_horizontalSizing == SizingMode::Fixed && m_verticalSizing == SizingMode::Fixed) return;
    bool hugWidth = m_horizontalSizing == SizingMode::Auto;
    bool hugHeight = m_verticalSizing == SizingMode::Auto;
    for (const auto& child : Owner().Layers()) {
        if (horizontal) {
            if (hugWidth) child->SetLayerFlag(LayerFlags::LayoutGrowStretch, false);
            if (hugHeight) child->SetLayerFlag(LayerFlags::LayoutStretch, false);
        } else {
            if (hugWidth) child->SetLayerFlag(LayerFlags::LayoutStretch, false);
            if (hugHeight) child->SetLayerFlag(LayerFlags::LayoutGrowStretch, false);
        }
    }
}

void AutoLayoutStrategy::ApplyPropertiesFrom(const AutoLayoutStrategy& other) {
    m_orientation = other.m_orientation;
    m_spacing = other.m_spacing;
    m_wrapSpacing = other.m_wrapSpacing;
    m_isWrapDistribute = other.m_isWrapDistribute;
    m_isWrap = other.m_isWrap;
    m_padding = other.m_padding;
    m_horizontalAlignment = other.m_horizontalAlignment;
    m_verticalAlignment = other.m_verticalAlignment;
    m_horizontalSizing = other.m_horizontalSizing;
    m_verticalSizing = other.m_verticalSizing;
    m_isTextBaselineAlignment = other.m_isTextBaselineAlignment;
    m_includeBorders = other.m_includeBorders;
    m_isItemReverseZIndex = other.m_isItemReverseZIndex;
    ResetRows();
}

void AutoLayoutStrategy::ApplyScale(float factor) {
    auto scaled = [factor](float v) { return RoundToHundredths(v * factor); };
    std::size_t widest = 0;
    if (m_orientation == LayoutOrientation::Horizontal && m_isWrap)
        for (const auto& row : m_rows) widest = std::max(widest, row.Layers.size());
    Maths::Thickness p = m_padding;
    if (widest > 0) {
        float t = static_cast<float>(widest);
        float total = scaled(p.Left() + p.Right() + m_spacing * t);
        m_padding = Maths::Thickness(scaled(p.Left()), scaled(p.Top()), scaled(p.Right()), scaled(p.Bottom()));
        m_spacing = (total - m_padding.Left() - m_padding.Right()) / t;
    } else {
        m_padding = Maths::Thickness(scaled(p.Left()), scaled(p.Top()), scaled(p.Right()), scaled(p.Bottom()));
        m_spacing = scaled(m_spacing);
    }
    m_wrapSpacing = scaled(m_wrapSpacing);
    // The rows were split for the old sizes; the next layout or reader splits them again.
    ResetRows();
}

// ---- Helpers

void AutoLayoutStrategy::ClearChildFlag(LayerFlags flag) {
    for (const auto& child : Owner().Layers()) child->SetLayerFlag(flag, false);
}

void AutoLayoutStrategy::RaiseIcon() { Owner().RaisePropertyChanged(Pca::Icon()); }

} // namespace Ostrel::Vaz
