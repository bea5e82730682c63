#include "platform/ui/media/Pen.h"

namespace Ostrel::UI {

std::optional<PenData> Pen::ToData() const {
    if (!Brush) return std::nullopt;
    PenData data;
    data.Brush = Brush->ToData();
    data.Thickness = Thickness;
    data.Dashes = Dashes;
    data.DashOffset = DashOffset;
    data.LineCap = LineCap;
    data.LineJoin = LineJoin;
    data.MiterLimit = MiterLimit;
    return data;
}

} // namespace Ostrel::UI
