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
    : point_(point), from_(from), to_(to), radius_(FloatToHalf(cornerRadius)), mode_(curveMode) {
    if (mode_ == Paths::CurveMode::Straight && (hasFrom || hasTo)) mode_ = Paths::CurveMode::Disconnected;
    if (mode_ == Paths::CurveMode::Disconnected && !(hasFrom && hasTo))
        mode_ = hasFrom ? Paths::CurveMode::OnlyFrom : Paths::CurveMode::OnlyTo;
}

float Vertex::CornerRadius() const { return HalfToFloat(radius_); }

Vertex Vertex::WithTransform(const Maths::Matrix& m) const {
    Vertex v = *this;
    v.point_ = m.MapPoint(point_);
    v.from_ = m.MapPoint(from_);
    v.to_ = m.MapPoint(to_);
    return v;
}

Vertex Vertex::WithDelta(float dx, float dy) const {
    Vertex v = *this;
    Vector2 d(dx, dy);
    v.point_ = point_ + d;
    v.from_ = from_ + d;
    v.to_ = to_ + d;
    return v;
}

Vertex Vertex::WithScale(float sx, float sy) const {
    Vertex v = *this;
    Vector2 s(sx, sy);
    v.point_ = point_ * s;
    v.from_ = from_ * s;
    v.to_ = to_ * s;
    return v;
}

Vertex Vertex::WithFrom(float x, float y) const {
    Vertex v = *this;
    v.from_ = Vector2(x, y);
    if (!HasFrom())
        v.mode_ = mode_ == Paths::CurveMode::OnlyTo ? Paths::CurveMode::Disconnected : Paths::CurveMode::OnlyFrom;
    return v;
}

Vertex Vertex::WithTo(float x, float y) const {
    Vertex v = *this;
    v.to_ = Vector2(x, y);
    if (!HasTo())
        v.mode_ = mode_ == Paths::CurveMode::OnlyFrom ? Paths::CurveMode::Disconnected : Paths::CurveMode::OnlyTo;
    return v;
}

Vertex Vertex::WithoutFrom() const {
    Vertex v = *this;
    v.from_ = point_;
    v.mode_ = mode_ == Paths::CurveMode::OnlyFrom ? Paths::CurveMode::Straight : Paths::CurveMode::OnlyTo;
    return v;
}

Vertex Vertex::WithoutTo() const {
    Vertex v = *this;
    v.to_ = point_;
    v.mode_ = mode_ == Paths::CurveMode::OnlyTo ? Paths::CurveMode::Straight : Paths::CurveMode::OnlyFrom;
    return v;
}

Vertex Vertex::WithCornerRadius(float radius) const {
    Vertex v = *this;
    v.radius_ = FloatToHalf(radius);
    return v;
}

Vertex Vertex::WithStoredFrom(Vector2 from) const {
    Vertex v = *this;
    v.from_ = from;
    return v;
}

Vertex Vertex::WithStoredTo(Vector2 to) const {
    Vertex v = *this;
    v.to_ = to;
    return v;
}

bool Vertex::operator==(const Vertex& other) const {
    return mode_ == other.mode_ && point_ == other.point_ && from_ == other.from_ && to_ == other.to_ &&
           CornerRadius() == other.CornerRadius();
}

std::size_t Vertex::GetHashCode() const {
    std::size_t h = std::hash<int>{}(static_cast<int>(mode_));
    auto mix = [&h](float f) { h = h * 31 + std::hash<float>{}(f); };
    mix(point_.X);
    mix(point_.Y);
    mix(from_.X);
    mix(from_.Y);
    mix(to_.X);
    mix(to_.Y);
    mix(CornerRadius());
    return h;
}

std::string Vertex::ToString() const {
    std::string text = PointText(point_) + " " + CurveModeName(mode_);
    if (HasFrom()) text += ", From " + PointText(from_);
    if (HasTo()) text += ", To " + PointText(to_);
    return text + ", r=" + Maths::NumberText::CurrentCulture(CornerRadius());
}

} // namespace Ostrel::Paths
