#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "gfx/SKRect.h"
#include "gfx/SKSize.h"

namespace Ostrel::Vaz {

// A layer's sizes and state in the measure/arrange protocol. Only the four limits are stored with the
// document; the rest is rebuilt by every layout pass.
struct LayoutProperties {
    // Size limits inside a layout; a limit applies when a minimum is above 0 or a maximum is finite.
    float MinWidth = 0;
    float MaxWidth = std::numeric_limits<float>::infinity();
    float MinHeight = 0;
    float MaxHeight = std::numeric_limits<float>::infinity();
    // The available size of the last completed measure.
    std::optional<gfx::SKSize> PreviousMeasure;
    // The rectangle of the last arrange, in the parent's space.
    std::optional<gfx::SKRect> PreviousArrange;
    // The result of the last measure: what the parent lays out.
    gfx::SKSize DesiredSize;
    // The layer's own size as its measure computed it (after the limits, before borders): the rectangle to
    // place when the layer is arranged.
    gfx::SKSize LayoutSize;
    // LayoutSize grown by the outer thickness of the layer's borders.
    gfx::SKSize OutlinedLayoutSize;

    std::unique_ptr<LayoutProperties> Clone() const { return std::make_unique<LayoutProperties>(*this); }
};

} // namespace Ostrel::Vaz
