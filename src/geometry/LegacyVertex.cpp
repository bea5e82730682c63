#include "geometry/LegacyVertex.h"

#include <cmath>

#include "geometry/NumberText.h"

namespace Ostrel::Paths {

void LegacyVertex::SetCornerRadius(float value) {
    if (std::isinf(value))
        m_cornerRadius = 999999;
    else if (value < 0)
        m_cornerRadius = 0;
    else
        m_cornerRadius = value;
}

Vertex LegacyVertex::ToVertex() const {
    Paths::CurveMode mode = m_curveMode;
    if (mode == Paths::CurveMode::Disconnected && !(m_hasFrom && m_hasTo))
        mode = m_hasFrom ? Paths::CurveMode::OnlyFrom : Paths::CurveMode::OnlyTo;
    // Straight with flags must stay Straight, so the constructor gets no flags here.
    bool keepBoth = mode == Paths::CurveMode::Disconnected;
    return Vertex(m_point, m_from, m_to, m_cornerRadius, mode, keepBoth, keepBoth);
}

std::string LegacyVertex::ToString() const {
    std::string text = PointText(m_point) + " " + CurveModeName(m_curveMode);
    if (m_hasFrom) text += ", From " + PointText(m_from);
    if (m_hasTo) text += ", To " + PointText(m_to);
    return text + ", r=" + Maths::NumberText::CurrentCulture(m_cornerRadius);
}

} // namespace Ostrel::Paths
