#include "geometry/LegacyVertex.h"

#include <cmath>

#include "geometry/NumberText.h"

namespace Ostrel::Paths {

void LegacyVertex::SetCornerRadius(float value) {
    if (std::isinf(value))
        cornerRadius_ = 999999;
    else if (value < 0)
        cornerRadius_ = 0;
    else
        cornerRadius_ = value;
}

Vertex LegacyVertex::ToVertex() const {
    Paths::CurveMode mode = curveMode_;
    if (mode == Paths::CurveMode::Disconnected && !(hasFrom_ && hasTo_))
        mode = hasFrom_ ? Paths::CurveMode::OnlyFrom : Paths::CurveMode::OnlyTo;
    // Straight with flags must stay Straight, so the constructor gets no flags here.
    bool keepBoth = mode == Paths::CurveMode::Disconnected;
    return Vertex(point_, from_, to_, cornerRadius_, mode, keepBoth, keepBoth);
}

std::string LegacyVertex::ToString() const {
    std::string text = PointText(point_) + " " + CurveModeName(curveMode_);
    if (hasFrom_) text += ", From " + PointText(from_);
    if (hasTo_) text += ", To " + PointText(to_);
    return text + ", r=" + Maths::NumberText::CurrentCulture(cornerRadius_);
}

} // namespace Ostrel::Paths
