#include "style/VazGradient.h"

#include <algorithm>
#include <cmath>

#include "style/StyleHash.h"

namespace Ostrel {

namespace {
bool SameVector(Vector2 a, Vector2 b) { return StyleHash::FloatSame(a.X, b.X) && StyleHash::FloatSame(a.Y, b.Y); }
} // namespace

VazGradient::StopList& VazGradient::Stops() {
    m_hasStops = true;
    return m_stops;
}

const VazGradient::StopList& VazGradient::Stops() const {
    m_hasStops = true;
    return m_stops;
}

void VazGradient::SetStops(StopList stops) {
    m_stops = std::move(stops);
    m_hasStops = true;
}

float VazGradient::GetAspectRatio() const {
    float length = Vector2::Distance(m_from, m_to);
    if (length <= 0) return 1.0f;
    return Vector2::Distance(m_from, m_side) / length;
}

float VazGradient::GetAspectRatio(float width, float height) const {
    if (width <= 0.15f || height <= 0.15f) return 1.0f;
    Vector2 scale{width, height};
    Vector2 from = m_from * scale;
    return Vector2::Distance(from, m_side * scale) / Vector2::Distance(from, m_to * scale);
}

void VazGradient::SetAspectRatio(float ratio, float width, float height) {
    if (width <= 0.15f || height <= 0.15f || ratio == 0) ratio = 1.0f;
    Vector2 scale = (width == 0 && height == 0) ? Vector2{1.0f, 1.0f} : Vector2{width, height};
    Vector2 from = m_from * scale;
    Vector2 d = m_to * scale - from;
    if (d.X == 0 && d.Y == 0) {
        m_side = {0.0f, 0.0f};
        return;
    }
    if (std::fabs(ratio) < 0.00001f) ratio = 1.0f;
    Vector2 side = from + ratio * Vector2{-d.Y, d.X};
    m_side = side / scale;
}

void VazGradient::ApplyPropertiesFrom(const VazGradient& other) {
    m_side = other.m_side;
    m_from = other.m_from;
    m_to = other.m_to;
    m_type = other.m_type;
    ApplyStops(other.Stops());
}

void VazGradient::ApplyStops(const StopList& source) {
    StopList& stops = Stops();
    if (&source == &stops) return;
    if (source.empty()) {
        stops.clear();
        return;
    }
    if (source.size() != stops.size()) {
        StopList next(source.size());
        for (std::size_t i = 0; i < next.size(); ++i)
            next[i] = i < stops.size() ? stops[i] : std::make_shared<VazGradientStop>();
        stops = std::move(next);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        stops[i]->SetPosition(source[i]->Position());
        stops[i]->SetColor(source[i]->Color());
    }
}

void VazGradient::OrderStops() {
    if (!m_hasStops) return;
    auto key = [](const std::shared_ptr<VazGradientStop>& s) { return s->Position(); };
    std::sort(m_stops.begin(), m_stops.end(), [&](const auto& a, const auto& b) {
        float x = key(a), y = key(b);
        if (std::isnan(x)) return !std::isnan(y);
        if (std::isnan(y)) return false;
        return x < y;
    });
}

void VazGradient::ReCreateStops() {
    if (!m_hasStops) return;
    StopList next;
    next.reserve(m_stops.size());
    for (const auto& stop : m_stops) next.push_back(std::make_shared<VazGradientStop>(stop->Position(), stop->Color()));
    m_stops = std::move(next);
}

bool VazGradient::Equals(const VazGradient& other) const {
    if (this == &other) return true;
    if (m_type != other.m_type || !SameVector(m_to, other.m_to) || !SameVector(m_from, other.m_from) ||
        !SameVector(m_side, other.m_side))
        return false;
    const StopList& a = Stops();
    const StopList& b = other.Stops();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i]->Equals(*b[i])) return false;
    }
    return true;
}

std::size_t VazGradient::GetHashCode() const {
    std::size_t h = static_cast<std::size_t>(m_type);
    for (Vector2 v : {m_to, m_from, m_side}) {
        StyleHash::Combine(h, StyleHash::Float(v.X));
        StyleHash::Combine(h, StyleHash::Float(v.Y));
    }
    for (const auto& stop : m_stops) StyleHash::Combine(h, stop->GetHashCode());
    return h;
}

} // namespace Ostrel
