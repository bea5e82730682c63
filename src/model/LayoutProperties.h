#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "gfx/SKRect.h"
#include "gfx/SKSize.h"

namespace Ostrel::Vaz {

// A layer's sizes and state in the measure/arrange protocol.
struct LayoutProperties {
    // Size limits inside auto layout; a limit applies when a minimum is above 0 or a maximum is finite.
    float MinWidth = 0;
    float MaxWidth = std::numeric_limits<float>::infinity();
    float MinHeight = 0;
    float MaxHeight = std::numeric_limits<float>::infinity();
    // The available size of the last completed measure.
    std::optional<gfx::SKSize> PreviousAvailableSize;
    // The final rectangle of the last arrange.
    std::optional<gfx::SKRect> PreviousArrangeRect;
    gfx::SKSize DesiredSize;
    // The measured own size, and the same grown by the outer border thickness.
    gfx::SKSize ClampedSize;
    gfx::SKSize ClampedOutlinedSize;

    std::unique_ptr<LayoutProperties> Clone() const { return std::make_unique<LayoutProperties>(*this); }
};

} // namespace Ostrel::Vaz
