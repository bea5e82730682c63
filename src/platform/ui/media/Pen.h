#pragma once

#include "platform/ui/media/Brush.h"
#include "platform/ui/media/BrushData.h"

#include <memory>
#include <vector>

namespace Ostrel::UI {

// How a line is stroked: a brush, a thickness, dashes, caps and joins. A plain value.
struct Pen {
    IBrushPtr Brush;
    double Thickness = 1;
    // Lengths of dashes and gaps in multiples of the thickness; empty for a solid line.
    std::vector<double> Dashes;
    double DashOffset = 0;
    PenLineCap LineCap = PenLineCap::Flat;
    PenLineJoin LineJoin = PenLineJoin::Miter;
    double MiterLimit = 10;

    Pen() = default;
    Pen(IBrushPtr brush, double thickness) : Brush(std::move(brush)), Thickness(thickness) {}
    bool operator==(const Pen&) const = default;

    // Null without a brush.
    std::optional<PenData> ToData() const;
};

} // namespace Ostrel::UI
