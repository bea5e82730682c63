#include "geometry/Vertex.h"

#include <functional>

#include "geometry/Matrix.h"
#include "geometry/NumberText.h"
#include "geometry/VertexHalf.h"

namespace Ostrel::Paths {

std::string PointText(Vector2 p) {
    return "<" + Maths::NumberText::CurrentCulture(p.X) + ", " + Maths::NumberText::CurrentCulture(p.Y) + ">";
}

Vertex::Vertex(Vector2 point, Vector2 from, Vector2 to, float cornerRadius, Paths::CurveMode curveMode, bool hasFrom,
               bool hasTo)
    : m_point(point), m_from(from), m_to(to), m_radius(FloatToHalf(cornerRadius)), m_mode(curveMode) {
    if (m_mode == Paths::CurveMode::Straight && (hasFrom || hasTo)) m_mode = Paths::CurveMode::Disconnected;
    if (m_mode == Paths::CurveMode::Disconnected && !(hasFrom && hasTo))
        m_mode = hasFrom ? Paths::CurveMode::OnlyFrom : Paths::CurveMode::OnlyTo;
}

float Vertex::CornerRadius() const { return HalfToFloat(m_radius); }

Vertex Vertex::WithTransform(const Maths::Matrix& m) const {
    Vertex v = *this;
    v.m_point = m.MapPoint(m_point);
    v.m_from = m.MapPoint(m_from);
    v.m_to = m.MapPoint(m_to);
    return v;
}

Vertex Vertex::WithDelta(float dx, float dy) const {
    Vertex v = *this;
    Vector2 d(dx, dy);
    v.m_point = m_point + d;
    v.m_from = m_from + d;
    v.m_to = m_to + d;
    return v;
}

Vertex Vertex::WithScale(float sx, float sy) const {
    Vertex v = *this;
    Vector2 s(sx, sy);
    v.m_point = m_point * s;
    v.m_from = m_from * s;
    v.m_to = m_to * s;
    return v;
}

Vertex Vertex::WithFrom(float x, float y) const {
    Vertex v = *this;
    v.m_from = Vector2(x, y);
    if (!HasFrom())
        v.m_mode = m_mode == Paths::CurveMode::OnlyTo ? Paths::CurveMode::Disconnected : Paths::CurveMode::OnlyFrom;
    return v;
}

Vertex Vertex::WithTo(float x, float y) const {
    Vertex v = *this;
    v.m_to = Vector2(x, y);
    if (!HasTo())
        v.m_mode = m_mode == Paths::CurveMode::OnlyFrom ? Paths::CurveMode::Disconnected : Paths::CurveMode::OnlyTo;
    return v;
}

Vertex Vertex::WithoutFrom() const {
    Vertex v = *this;
    v.m_from = m_point;
    v.m_mode = m_mode == Paths::CurveMode::OnlyFrom ? Paths::CurveMode::Straight : Paths::CurveMode::OnlyTo;
    return v;
}

Vertex Vertex::WithoutTo() const {
    Vertex v = *this;
    v.m_to = m_point;
    v.m_mode = m_mode == Paths::CurveMode::OnlyTo ? Paths::CurveMode::Straight : Paths::CurveMode::OnlyFrom;
    return v;
}

Vertex Vertex::WithCornerRadius(float radius) const {
    Vertex v = *this;
    v.m_radius = FloatToHalf(radius);
    return v;
}

Vertex Vertex::WithStoredFrom(Vector2 from) const {
    Vertex v = *this;
    v.m_from = from;
    return v;
}

Vertex Vertex::WithStoredTo(Vector2 to) const {
    Vertex v = *this;
    v.m_to = to;
    return v;
}

bool Vertex::operator==(const Vertex& other) const {
    return m_mode == other.m_mode && m_point == other.m_point && m_from == other.m_from && m_to == other.m_to &&
           CornerRadius() == other.CornerRadius();
}

std::size_t Vertex::GetHashCode() const {
    std::size_t h = std::hash<int>{}(static_cast<int>(m_mode));
    auto mix = [&h](float f) { h = h * 31 + std::hash<float>{}(f); };
    mix(m_point.X);
    mix(m_point.Y);
    mix(m_from.X);
    mix(m_from.Y);
    mix(m_to.X);
    mix(m_to.Y);
    mix(CornerRadius());
    return h;
}

std::string Vertex::ToString() const {
    std::string text = PointText(m_point) + " " + CurveModeName(m_mode);
    if (HasFrom()) text += ", From " + PointText(m_from);
    if (HasTo()) text += ", To " + PointText(m_to);
    return text + ", r=" + Maths::NumberText::CurrentCulture(CornerRadius());
}

} // namespace Ostrel::Paths
