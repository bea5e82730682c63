// Child tests and container geometry shared by the auto-layout sources (internal to the layout code).
#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/Thickness.h"
#include "model/Layer.h"
#include "model/StyledLayer.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz::AutoLayoutDetail {

// Visible and not absolutely positioned: the child takes part in measuring.
inline bool IsLayoutChild(const Layer& child) {
    return child.IsVisible() && !child.HasLayerFlag(LayerFlags::LayoutFixPos);
}

// A layout child that arrange places (prototype hotspots keep their own place).
inline bool IsPlacedChild(const Layer& child) { return IsLayoutChild(child) && child.Kind() != LayerKind::Hotspot; }

inline bool FillsAcross(const Layer& child) { return child.HasLayerFlag(LayerFlags::LayoutStretch); }
inline bool Grows(const Layer& child) { return child.HasLayerFlag(LayerFlags::LayoutGrowStretch); }

// The rotation of a layer's transform in radians.
inline float RotationOf(const Layer& layer) {
    return std::atan2(layer.Transform().SkewY(), layer.Transform().ScaleX());
}

// The outer thickness of a styled layer's visible borders; nothing for other layers.
inline Maths::Thickness OuterThickness(const Layer& layer) {
    if (const auto* styled = dynamic_cast<const StyledLayer*>(&layer)) return styled->Style().GetOuterThickness();
    return {};
}

inline bool NearlySame(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

// A layout container whose own measure does not need to run again: valid for the same available size and
// still of the size its last layout gave it (a container resized from outside, by a group scaling its
// children say, is measured again). Such a child's subtree is left alone, so that a pass touches only the
// invalidated chain.
inline bool IsSettledContainer(Layer& child, float availableWidth, float availableHeight) {
    if (!child.IsLayoutLayer() || !child.LayoutStrategy() || !child.HasLayoutFlag(LayoutFlags::MeasureValid))
        return false;
    const auto& props = child.LayoutProperties();
    const auto& previous = props.PreviousMeasure;
    return previous && previous->width == availableWidth && previous->height == availableHeight &&
           NearlySame(child.Width(), props.LayoutSize.width) && NearlySame(child.Height(), props.LayoutSize.height);
}

// Measures a child of a container: a settled layout container is kept as it is; any other child is
// measured afresh (its own size or flags may have changed without an invalidation), a re-measured
// container also being arranged again.
inline void MeasureChild(Layer& child, float availableWidth, float availableHeight) {
    if (IsSettledContainer(child, availableWidth, availableHeight)) return;
    child.SetLayoutFlag(LayoutFlags::MeasureValid, false);
    if (child.IsLayoutLayer() && child.LayoutStrategy()) child.SetLayoutFlag(LayoutFlags::ArrangeValid, false);
    child.Measure(availableWidth, availableHeight);
}

// Arranges a child of a container: a layout container whose arrange is valid runs again only for a new
// rectangle; any other child is arranged afresh.
inline void ArrangeChild(Layer& child, ResizeReasons reasons, const gfx::SKRect& rect) {
    if (!(child.IsLayoutLayer() && child.LayoutStrategy())) child.SetLayoutFlag(LayoutFlags::ArrangeValid, false);
    child.Arrange(reasons, rect);
}

} // namespace Ostrel::Vaz::AutoLayoutDetail
