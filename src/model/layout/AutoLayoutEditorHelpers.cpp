#include "model/layout/AutoLayoutEditorHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/MathCore.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/layout/AutoLayoutDetail.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Vaz {

namespace {

std::vector<Layer*> EditorLayoutChildren(const ILayersCollection& children) {
    std::vector<Layer*> result;
    for (const auto& child : children)
        if (AutoLayoutDetail::IsLayoutChild(*child)) result.push_back(child.get());
    return result;
}

gfx::SKRect EdgeBox(const AutoLayoutStrategy& strategy, const Layer& child) {
    return strategy.IncludeBorders() ? child.BoundsLocalOutlined() : child.BoundsLocal();
}

AutoLayoutStrategy* AutoLayoutOf(Layer& container) {
    return container.IsLayoutLayer() ? dynamic_cast<AutoLayoutStrategy*>(container.LayoutStrategy()) : nullptr;
}

bool HasInnerBox(const Maths::Thickness& p, float width, float height) {
    return width - p.Right() > p.Left() && height - p.Bottom() > p.Top();
}

} // namespace

AutoLayoutEditorHelpers::SubstrateNodeInfo AutoLayoutEditorHelpers::GetSpacingSubstrateNodeInfo(
    const std::vector<WrapRowInfo>& rows, const Layer& child) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& layers = rows[r].Layers;
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (layers[i].get() == &child) return {static_cast<int>(r), i + 1 == layers.size()};
    }
    return {};
}

float AutoLayoutEditorHelpers::GetSpacingEdge(const Maths::Thickness& p, const std::vector<WrapRowInfo>& rows,
                                              int rowIndex, bool isLastInRow, bool isVertical, float width,
                                              float height) {
    if (!isVertical) return width - p.Left() - p.Right();
    if (rows.size() < 2) return height - p.Top() - p.Bottom();
    if (isLastInRow) return 0;
    return rows.at(static_cast<std::size_t>(rowIndex)).RowHeight;
}

Vector2 AutoLayoutEditorHelpers::GetSpacingSubstratePos(AutoLayoutStrategy& strategy, const Layer& container,
                                                        int rowIndex, int childIndex, bool isVertical) {
    std::vector<Layer*> children = EditorLayoutChildren(container.Layers());
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size()))
        throw ArgumentOutOfRangeException("childIndex");
    gfx::SKRect box = EdgeBox(strategy, *children[static_cast<std::size_t>(childIndex)]);
    const Maths::Thickness& p = strategy.Padding();
    const std::vector<WrapRowInfo>& rows = strategy.WrapRowsInfo();
    if (rows.size() < 2) return isVertical ? Vector2(box.right, p.Top()) : Vector2(p.Left(), box.bottom);
    float y = GetPosTopBorder(strategy);
    if (rowIndex > 0) {
        float wrapSpacing = GetWrapSpacing(strategy);
        for (int r = 0; r < rowIndex && r < static_cast<int>(rows.size()); ++r)
            y += rows[static_cast<std::size_t>(r)].RowHeight;
        y += static_cast<float>(rowIndex) * wrapSpacing;
    }
    return {box.right, y};
}

float AutoLayoutEditorHelpers::GetSpacingForSize(const AutoLayoutStrategy& strategy, const ILayersCollection& all,
                                                 int childIndex) {
    std::vector<Layer*> children = EditorLayoutChildren(all);
    if (childIndex < 0 || childIndex + 1 >= static_cast<int>(children.size()))
        throw ArgumentOutOfRangeException("childIndex");
    gfx::SKRect a = EdgeBox(strategy, *children[static_cast<std::size_t>(childIndex)]);
    gfx::SKRect b = EdgeBox(strategy, *children[static_cast<std::size_t>(childIndex) + 1]);
    bool horizontal = strategy.Orientation() == LayoutOrientation::Horizontal;
    if (horizontal && strategy.HorizontalAlignment() == HorizontalAlignment::Distribute) return b.left - a.right;
    if (!horizontal && strategy.VerticalAlignment() == VerticalAlignment::Distribute) return b.top - a.bottom;
    return strategy.EffectiveSpacing();
}

float AutoLayoutEditorHelpers::GetPosTopBorder(AutoLayoutStrategy& strategy) {
    const std::vector<WrapRowInfo>& rows = strategy.WrapRowsInfo();
    float top = std::numeric_limits<float>::infinity();
    for (const auto& child : rows.at(0).Layers) top = std::min(top, EdgeBox(strategy, *child).top);
    return top;
}

float AutoLayoutEditorHelpers::GetWrapSpacing(AutoLayoutStrategy& strategy) {
    if (!strategy.IsWrapDistribute()) return strategy.WrapSpacing();
    const std::vector<WrapRowInfo>& rows = strategy.WrapRowsInfo();
    if (rows.size() < 2) return strategy.WrapSpacing();
    float firstBottom = -std::numeric_limits<float>::infinity();
    for (const auto& child : rows[0].Layers) firstBottom = std::max(firstBottom, child->BoundsLocalOutlined().bottom);
    float secondTop = std::numeric_limits<float>::infinity();
    for (const auto& child : rows[1].Layers) secondTop = std::min(secondTop, child->BoundsLocalOutlined().top);
    return secondTop - firstBottom;
}

bool AutoLayoutEditorHelpers::IsNeedHide(const Maths::Thickness& p, float width, float height, float x, float y,
                                         float containerWidth, float containerHeight) {
    if (width == 0 && height == 0) return true;
    if (!HasInnerBox(p, containerWidth, containerHeight)) return true;
    constexpr float tolerance = 1e-10f;
    if (std::fabs(width) < tolerance && (x - p.Left() < tolerance || containerWidth - p.Right() - x < tolerance))
        return true;
    if (std::fabs(height) < tolerance && (y - p.Top() < tolerance || containerHeight - p.Bottom() - y < tolerance))
        return true;
    return false;
}

SubstrateRect AutoLayoutEditorHelpers::GetSpacingSubstrate(Layer& container, int childIndex) {
    AutoLayoutStrategy* strategy = AutoLayoutOf(container);
    if (!strategy) return {};
    const Maths::Thickness& p = strategy->Padding();
    float width = container.Width();
    float height = container.Height();
    if (!HasInnerBox(p, width, height)) return {};
    std::vector<Layer*> children = EditorLayoutChildren(container.Layers());
    if (childIndex < 0 || childIndex + 1 >= static_cast<int>(children.size())) return {};
    Layer& child = *children[static_cast<std::size_t>(childIndex)];
    std::vector<WrapRowInfo> rows = strategy->WrapRowsInfo();
    SubstrateNodeInfo where = rows.empty() ? SubstrateNodeInfo{} : GetSpacingSubstrateNodeInfo(rows, child);
    bool isVertical = strategy->Orientation() != LayoutOrientation::Vertical;
    float length = GetSpacingEdge(p, rows, where.RowIndex, where.IsLastInRow, isVertical, width, height);
    if (length < 1e-10f) return {};
    Vector2 position = GetSpacingSubstratePos(*strategy, container, where.RowIndex, childIndex, isVertical);
    float gap = GetSpacingForSize(*strategy, container.Layers(), childIndex);
    SubstrateBuilder builder{std::move(rows), length, gap, isVertical, p, position, width, height};
    return builder.Build();
}

SubstrateRect AutoLayoutEditorHelpers::GetWrapSpacingSubstrate(Layer& container, int rowIndex) {
    AutoLayoutStrategy* strategy = AutoLayoutOf(container);
    if (!strategy) return {};
    const Maths::Thickness& p = strategy->Padding();
    float width = container.Width();
    float height = container.Height();
    if (!HasInnerBox(p, width, height)) return {};
    std::vector<WrapRowInfo> rows = strategy->WrapRowsInfo();
    if (rowIndex < 0 || rowIndex + 1 >= static_cast<int>(rows.size())) return {};
    float wrapSpacing = GetWrapSpacing(*strategy);
    float y = GetPosTopBorder(*strategy) + static_cast<float>(rowIndex) * wrapSpacing;
    for (int r = 0; r <= rowIndex; ++r) y += rows[static_cast<std::size_t>(r)].RowHeight;
    SubstrateBuilder builder{std::move(rows), width - p.Left() - p.Right(), wrapSpacing, false, p, {p.Left(), y}, width,
                             height};
    return builder.Build();
}

} // namespace Ostrel::Vaz
