// Auto layout's measure and arrange steps: hug sizes, rows and baselines, the sharing of free space
// among growing children and the placement of every child.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/MathCore.h"
#include "geometry/Matrix.h"
#include "geometry/SkiaSizeExtensions.h"
#include "model/GroupBase.h"
#include "model/ILayersCollection.h"
#include "model/LayoutLayer.h"
#include "model/layout/AutoLayoutDetail.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "model/layout/LayoutHelper.h"

namespace Ostrel::Vaz {

using namespace AutoLayoutDetail;
using Maths::MathCore;

struct AutoLayoutStrategy::Limits {
    float MinWidth = 0;
    float MaxWidth = std::numeric_limits<float>::infinity();
    float MinHeight = 0;
    float MaxHeight = std::numeric_limits<float>::infinity();

    bool HasWidth() const { return MinWidth > 0 || std::isfinite(MaxWidth); }
    bool HasHeight() const { return MinHeight > 0 || std::isfinite(MaxHeight); }
    static float Clamp(float v, float min, float max) {
        if (min > 0) v = MathCore::IeeeMax(v, min);
        if (std::isfinite(max)) v = MathCore::IeeeMin(v, max);
        return v;
    }
    float ClampWidth(float w) const { return Clamp(w, MinWidth, MaxWidth); }
    float ClampHeight(float h) const { return Clamp(h, MinHeight, MaxHeight); }
};

// The outcome of sharing a row's free main-axis space: the growers held at their minimum or maximum, the
// share of each of the others, and whether the sharing worked out.
struct AutoLayoutStrategy::FillDistribution {
    std::vector<const Layer*> Minimums;
    std::vector<const Layer*> Maximums;
    float Fill = 0;
    bool Ok = false;
};

namespace {

const gfx::SKSize& DesiredOf(Layer& layer) { return layer.LayoutProperties().DesiredSize; }

bool Contains(const std::vector<const Layer*>& list, const Layer* layer) {
    return std::find(list.begin(), list.end(), layer) != list.end();
}

// A text child's first baseline when its text has been drawn with at least one line.
std::optional<float> TextBaseline(const Layer& layer) {
    return layer.Kind() == LayerKind::Text ? layer.FirstBaseline() : std::nullopt;
}

// The baseline of an instance: the highest of its direct children's first text baselines and of the bottoms
// of its other children, never below its own desired height.
float InstanceBaseline(Layer& instance) {
    float baseline = DesiredOf(instance).height;
    for (const auto& child : instance.Layers()) {
        if (child->Kind() == LayerKind::Text) {
            if (auto text = child->FirstBaseline()) baseline = MathCore::IeeeMin(baseline, *text + child->PosY());
            continue;
        }
        const gfx::SKSize& size = child->LayoutProperties().LayoutSize;
        gfx::SKRect r = child->Transform().MapRect({0, 0, size.width, size.height});
        if (!r.IsEmpty()) baseline = MathCore::IeeeMin(baseline, r.bottom);
    }
    return baseline;
}

} // namespace

// ---- Measure

gfx::SKSize AutoLayoutStrategy::MeasureOverride(float availableWidth, float availableHeight) {
    LayoutLayer& owner = Owner();
    auto& props = owner.LayoutProperties();
    if (!HasLayoutChilds()) {
        ResetRows();
        props.LayoutSize = LayoutHelper::ApplyMinMax(owner, false, owner.Width(), owner.Height());
        props.OutlinedLayoutSize = owner.SizeOutlinedMinMax().Size();
        if (owner.IsParentAutoLayoutIncludeBorders()) return props.OutlinedLayoutSize;
        gfx::SKSize local = owner.Transform().MapSize(owner.Size()).Size();
        return LayoutHelper::ApplyMinMax(owner, false, local.width, local.height);
    }

    constexpr float inf = std::numeric_limits<float>::infinity();
    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    bool unbounded = availableWidth == inf && availableHeight == inf;
    float sumWidth = 0, sumHeight = 0, maxWidth = 0, maxHeight = 0;
    int count = 0;
    for (const auto& child : owner.Layers()) {
        float width = inf;
        float height = inf;
        // A nested wrapping layout wraps inside a fixed parent.
        if (unbounded) {
            auto* nested = dynamic_cast<AutoLayoutStrategy*>(child->LayoutStrategy());
            if (nested && nested->IsWrap()) {
                if (m_horizontalSizing == SizingMode::Fixed) width = owner.Width();
                if (m_verticalSizing == SizingMode::Fixed) height = owner.Height();
            }
        }
        MeasureChild(*child, width, height);
        if (!IsLayoutChild(*child)) continue;
        ++count;
        const gfx::SKSize& desired = DesiredOf(*child);
        // A child that fills across takes the container's size there, so it does not set it, unless its
        // own content does.
        bool crossFollowsContainer = FillsAcross(*child) && !child->IsLayoutContainerWithChild();
        if (horizontal) {
            sumWidth += desired.width;
            if (!crossFollowsContainer) maxHeight = MathCore::IeeeMax(maxHeight, desired.height);
        } else {
            sumHeight += desired.height;
            if (!crossFollowsContainer) maxWidth = MathCore::IeeeMax(maxWidth, desired.width);
        }
    }

    float spacing = EffectiveSpacing();
    const Maths::Thickness& p = m_padding;
    float gaps = static_cast<float>(count - 1) * spacing;
    float width = m_horizontalSizing == SizingMode::Fixed
                      ? owner.Width()
                      : p.Left() + p.Right() + (horizontal ? sumWidth + gaps : maxWidth);
    float height;
    if (m_verticalSizing == SizingMode::Fixed) {
        height = owner.Height();
    } else if (horizontal && (m_isWrap || m_isTextBaselineAlignment)) {
        m_rows = SplitRows(GetLayoutChilds(), std::isfinite(availableWidth) ? availableWidth : width, owner.Height(),
                           spacing);
        float rowsHeight = 0;
        for (const auto& row : m_rows) rowsHeight += row.RowHeight;
        float gap = m_isWrapDistribute ? 0.0f : m_wrapSpacing;
        if (m_rows.size() > 1) rowsHeight += static_cast<float>(m_rows.size() - 1) * gap;
        height = p.Top() + p.Bottom() + rowsHeight;
    } else {
        height = p.Top() + p.Bottom() + (horizontal ? maxHeight : sumHeight + gaps);
    }

    gfx::SKSize size = LayoutHelper::ApplyMinMax(owner, false, width, height);
    props.LayoutSize = size;
    Maths::Thickness outer = OuterThickness(owner);
    props.OutlinedLayoutSize = Maths::SkiaSizeExtensions::Inflate(size, outer);
    if (owner.IsParentAutoLayoutIncludeBorders()) size = Maths::SkiaSizeExtensions::Inflate(size, outer);
    float angle = RotationOf(owner);
    if (std::fabs(angle) < 1e-10f) return size;
    return Maths::Matrix::CreateRotation(angle).MapRect({0, 0, size.width, size.height}).Size();
}

// ---- Rows

std::vector<WrapRowInfo> AutoLayoutStrategy::SplitRows(const LayerList& children, float width, float height,
                                                       float spacing) const {
    std::vector<WrapRowInfo> rows;
    if (children.empty()) return rows;
    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    if (!horizontal || (!m_isWrap && !m_isTextBaselineAlignment)) {
        float rowHeight = 0;
        for (const auto& child : children) rowHeight = MathCore::IeeeMax(rowHeight, DesiredOf(*child).height);
        rows.push_back({children, rowHeight, 0, {}});
        return rows;
    }
    if (!m_isWrap) {
        rows.push_back(BaselineRow(children));
        return rows;
    }

    const Maths::Thickness& p = m_padding;
    float inner = width - p.Left() - p.Right();
    float gap = m_horizontalAlignment == Vaz::HorizontalAlignment::Distribute ? 0.0f : spacing;
    auto minWidth = [](Layer& child) { return Grows(child) ? 0.5f : DesiredOf(child).width; };
    auto minHeight = [](Layer& child) { return FillsAcross(child) ? 0.5f : DesiredOf(child).height; };

    LayerList current;
    float runningWidth = 0;
    float runningHeight = 0;
    auto start = [&](const std::shared_ptr<Layer>& child) {
        current.push_back(child);
        runningWidth = minWidth(*child);
        float h = minHeight(*child);
        if (children.size() == 1) h = FillsAcross(*child) ? height - p.Top() - p.Bottom() : DesiredOf(*child).height;
        runningHeight = ChildLimits(*child).ClampHeight(h);
    };
    auto close = [&] {
        if (current.empty()) return;
        if (m_isTextBaselineAlignment)
            rows.push_back(BaselineRow(std::move(current)));
        else
            rows.push_back({std::move(current), runningHeight, 0, {}});
        current.clear();
    };
    for (const auto& child : children) {
        if (current.empty()) {
            start(child);
            continue;
        }
        runningWidth += gap + minWidth(*child);
        if (runningWidth - inner > 0.01f) {
            close();
            start(child);
            continue;
        }
        current.push_back(child);
        runningHeight = MathCore::IeeeMax(runningHeight, minHeight(*child));
        runningHeight = ChildLimits(*child).ClampHeight(runningHeight);
    }
    close();
    return rows;
}

WrapRowInfo AutoLayoutStrategy::BaselineRow(LayerList children) const {
    WrapRowInfo row;
    row.BaseLines.reserve(children.size());
    float above = -std::numeric_limits<float>::infinity();
    float below = -std::numeric_limits<float>::infinity();
    for (const auto& child : children) {
        float height = DesiredOf(*child).height;
        float childAbove = height;
        if (auto text = TextBaseline(*child))
            childAbove = *text;
        else if (child->Kind() == LayerKind::Instance)
            childAbove = InstanceBaseline(*child);
        above = MathCore::IeeeMax(above, childAbove);
        below = MathCore::IeeeMax(below, height - childAbove);
        row.BaseLines.push_back(childAbove);
    }
    row.Layers = std::move(children);
    row.RowHeight = above + below;
    row.RowBaseLine = row.RowHeight - below;
    return row;
}

float AutoLayoutStrategy::RowGap(float height) const {
    if (!m_isWrap) return 0;
    if (!m_isWrapDistribute || m_rows.size() < 2) return m_wrapSpacing;
    float rowsHeight = 0;
    for (const auto& row : m_rows) rowsHeight += row.RowHeight;
    float gap = (height - m_padding.Top() - m_padding.Bottom() - rowsHeight) / static_cast<float>(m_rows.size() - 1);
    return gap > 0 ? gap : 0.0f;
}

// ---- Sharing the free space

AutoLayoutStrategy::Limits AutoLayoutStrategy::ChildLimits(Layer& child) const {
    if (m_includeBorders)
        return {child.MinWidthOutlined(), child.MaxWidthOutlined(), child.MinHeightOutlined(),
                child.MaxHeightOutlined()};
    const auto& props = child.LayoutProperties();
    return {props.MinWidth, props.MaxWidth, props.MinHeight, props.MaxHeight};
}

AutoLayoutStrategy::FillDistribution AutoLayoutStrategy::DistributeFill(const LayerList& row, float width, float height,
                                                                        float spacing) const {
    FillDistribution result;
    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    if ((horizontal ? m_horizontalSizing : m_verticalSizing) != SizingMode::Fixed) return result;
    int growers = 0;
    float used = 0;
    for (const auto& child : row) {
        if (Grows(*child))
            ++growers;
        else
            used += horizontal ? DesiredOf(*child).width : DesiredOf(*child).height;
    }
    if (growers == 0) return result;
    const Maths::Thickness& p = m_padding;
    float inner = horizontal ? width - p.Left() - p.Right() : height - p.Top() - p.Bottom();
    float gaps = static_cast<float>(row.size() - 1) * spacing;
    auto share = [&] { return (inner - used - gaps) / static_cast<float>(growers); };
    float fill = share();

    std::vector<char> held(row.size(), 0);
    // Growers whose limit the share passes are held at that limit; the rest share what is left.
    auto holdAtLimits = [&](bool maximum) {
        while (true) {
            bool found = false;
            for (std::size_t i = 0; i < row.size(); ++i) {
                Layer& child = *row[i];
                if (!Grows(child) || held[i]) continue;
                Limits limits = ChildLimits(child);
                float limit = maximum ? (horizontal ? limits.MaxWidth : limits.MaxHeight)
                                      : (horizontal ? limits.MinWidth : limits.MinHeight);
                bool passes = maximum ? std::isfinite(limit) && limit <= fill : limit > 0 && limit >= fill;
                if (!passes) continue;
                (maximum ? result.Maximums : result.Minimums).push_back(&child);
                held[i] = 1;
                used += limit;
                --growers;
                found = true;
            }
            if (growers == 0) return false;
            if (!found) return true;
            fill = share();
        }
    };
    if (!holdAtLimits(true) || !holdAtLimits(false)) {
        result.Fill = 0;
        return result;
    }
    result.Fill = fill;
    result.Ok = true;
    return result;
}

// ---- Arrange

void AutoLayoutStrategy::PlaceInRow(std::size_t rowIndex, std::size_t indexInRow, bool fillsAcross, float height,
                                    float rowGap, float& top, float& childHeight) const {
    const WrapRowInfo& row = m_rows[rowIndex];
    const Maths::Thickness& p = m_padding;
    float desired = DesiredOf(*row.Layers[indexInRow]).height;
    auto below = [&](float y0) {
        for (std::size_t j = 0; j < rowIndex; ++j) y0 += rowGap + m_rows[j].RowHeight;
        return y0;
    };
    if (m_isTextBaselineAlignment) {
        float baseline = indexInRow < row.BaseLines.size() ? row.BaseLines[indexInRow] : desired;
        top = below(p.Top()) + row.RowBaseLine - baseline;
        childHeight = desired;
        return;
    }
    childHeight = fillsAcross ? row.RowHeight : desired;
    switch (m_verticalAlignment) {
        case Vaz::VerticalAlignment::Top: top = below(p.Top()); return;
        case Vaz::VerticalAlignment::Bottom:
            if (m_isWrapDistribute) {
                top = below(p.Top()) + row.RowHeight - childHeight;
            } else {
                float y = height - p.Bottom();
                for (std::size_t j = m_rows.size(); j-- > rowIndex + 1;) y -= rowGap + m_rows[j].RowHeight;
                top = y - childHeight;
            }
            return;
        case Vaz::VerticalAlignment::Center:
        case Vaz::VerticalAlignment::Distribute: {
            float y0 = p.Top();
            if (!m_isWrapDistribute) {
                float rowsHeight = 0;
                for (const auto& r : m_rows) rowsHeight += r.RowHeight;
                float block = static_cast<float>(m_rows.size() - 1) * rowGap + rowsHeight;
                y0 = (height - p.Top() - p.Bottom()) * 0.5f + p.Top() - block * 0.5f;
            }
            top = below(y0) + row.RowHeight * 0.5f - childHeight * 0.5f;
            return;
        }
    }
}

gfx::SKSize AutoLayoutStrategy::ArrangeOverride(ResizeReasons reasons, float finalWidth, float finalHeight) {
    LayerList children = GetLayoutChilds();
    if (children.empty()) return {finalWidth, finalHeight};
    LayoutLayer& owner = Owner();
    float W = finalWidth;
    float H = finalHeight;
    if (std::fabs(RotationOf(owner)) < 0.0001f) {
        if (owner.IsParentAutoLayoutIncludeBorders()) {
            Maths::Thickness t = OuterThickness(owner);
            W -= t.Left() + t.Right();
            H -= t.Top() + t.Bottom();
        }
    } else {
        W = owner.LayoutProperties().LayoutSize.width;
        H = owner.LayoutProperties().LayoutSize.height;
    }

    bool horizontal = m_orientation == LayoutOrientation::Horizontal;
    bool mainFixed = (horizontal ? m_horizontalSizing : m_verticalSizing) == SizingMode::Fixed;
    const Maths::Thickness& p = m_padding;
    float spacing = EffectiveSpacing();
    m_rows = SplitRows(children, W, H, spacing);
    // Arranging a child never reaches back into this strategy, so the rows stay as they are meanwhile.
    const std::vector<WrapRowInfo>& rows = m_rows;
    float rowGap = RowGap(H);

    auto fixedWidthLeft = [&](float w) {
        switch (m_horizontalAlignment) {
            case Vaz::HorizontalAlignment::Left: return p.Left();
            case Vaz::HorizontalAlignment::Right: return W - p.Right() - w;
            default: return (W - p.Left() - p.Right()) * 0.5f + p.Left() - w * 0.5f;
        }
    };
    auto fixedHeightTop = [&](float h) {
        switch (m_verticalAlignment) {
            case Vaz::VerticalAlignment::Top: return p.Top();
            case Vaz::VerticalAlignment::Bottom: return H - p.Bottom() - h;
            default: return (H - p.Top() - p.Bottom()) * 0.5f + p.Top() - h * 0.5f;
        }
    };

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LayerList& row = rows[r].Layers;
        float m = static_cast<float>(row.size());
        float sumMain = 0;
        for (const auto& child : row) sumMain += horizontal ? DesiredOf(*child).width : DesiredOf(*child).height;
        if (row.size() > 1) {
            if (horizontal && m_horizontalAlignment == Vaz::HorizontalAlignment::Distribute)
                spacing = (W - p.Left() - p.Right() - sumMain) / (m - 1);
            else if (!horizontal && m_verticalAlignment == Vaz::VerticalAlignment::Distribute)
                spacing = (H - p.Top() - p.Bottom() - sumMain) / (m - 1);
        }
        FillDistribution fill = DistributeFill(row, W, H, spacing);

        float cursor = horizontal ? p.Left() : p.Top();
        if (mainFixed && !fill.Ok) {
            float size = horizontal ? W : H;
            float nearPadding = horizontal ? p.Left() : p.Top();
            float farPadding = horizontal ? p.Right() : p.Bottom();
            bool toFar = horizontal ? m_horizontalAlignment == Vaz::HorizontalAlignment::Right
                                    : m_verticalAlignment == Vaz::VerticalAlignment::Bottom;
            bool centred = horizontal ? m_horizontalAlignment == Vaz::HorizontalAlignment::Center ||
                                            m_horizontalAlignment == Vaz::HorizontalAlignment::Distribute
                                      : m_verticalAlignment == Vaz::VerticalAlignment::Center ||
                                            m_verticalAlignment == Vaz::VerticalAlignment::Distribute;
            if (toFar)
                cursor = size - farPadding - (m - 1) * spacing - sumMain;
            else if (centred)
                cursor = (size - nearPadding - farPadding) * 0.5f + nearPadding - (sumMain + (m - 1) * spacing) * 0.5f;
        }

        for (std::size_t i = 0; i < row.size(); ++i) {
            Layer& child = *row[i];
            const gfx::SKSize desired = DesiredOf(child);
            Limits limits = ChildLimits(child);
            float mainSize = horizontal ? desired.width : desired.height;
            if (Grows(child)) {
                float min = horizontal ? limits.MinWidth : limits.MinHeight;
                float max = horizontal ? limits.MaxWidth : limits.MaxHeight;
                if (fill.Ok)
                    mainSize = Limits::Clamp(fill.Fill, min, max);
                else if (Contains(fill.Minimums, &child))
                    mainSize = min;
                else if (Contains(fill.Maximums, &child))
                    mainSize = max;
            }

            float x, y, w, h;
            if (horizontal) {
                x = cursor;
                w = mainSize;
                if (FillsAcross(child) && !m_isWrap && !m_isTextBaselineAlignment) {
                    h = H - p.Top() - p.Bottom();
                    if (limits.HasHeight()) {
                        h = limits.ClampHeight(h);
                        y = fixedHeightTop(h);
                    } else {
                        y = p.Top();
                    }
                } else if (m_isWrap || m_isTextBaselineAlignment) {
                    PlaceInRow(r, i, FillsAcross(child), H, rowGap, y, h);
                } else {
                    h = desired.height;
                    y = fixedHeightTop(h);
                }
            } else {
                y = cursor;
                h = mainSize;
                if (FillsAcross(child)) {
                    w = W - p.Left() - p.Right();
                    if (limits.HasWidth()) {
                        w = limits.ClampWidth(w);
                        x = fixedWidthLeft(w);
                    } else {
                        x = p.Left();
                    }
                } else {
                    w = desired.width;
                    x = fixedWidthLeft(w);
                }
            }

            auto* group = dynamic_cast<GroupBase*>(&child);
            bool keepsZero = horizontal && group && group->IsVisibleEmpty();
            if (!keepsZero) {
                if (w < 0.5f) w = 0.5f;
                if (h < 0.5f) h = 0.5f;
            }
            ArrangeChild(child, reasons, {x, y, x + w, y + h});
            cursor += spacing + (horizontal ? w : h);
        }
    }
    return {finalWidth, finalHeight};
}

} // namespace Ostrel::Vaz
