#include "geometry/VazPath.h"

#include <algorithm>
#include <limits>

#include "geometry/ArrowheadBuilder.h"
#include "geometry/IPathStyle.h"
#include "geometry/MathCore.h"
#include "geometry/VazPathBuilder.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Paths {

void VazPath::SetFillType(gfx::SKPathFillType value) {
    if (value == m_fillType) return;
    m_fillType = value;
    ClearCache();
}

std::shared_ptr<const gfx::SKPath> VazPath::SkPath() const {
    if (m_skPath) return m_skPath;
    m_skPath = std::make_shared<const gfx::SKPath>(
        VazPathBuilder::BuildSkPath(m_vertexes, m_transform, m_isClosed, false, m_fillType, m_smoothCorners));
    if (m_style && (m_style->StartArrowhead() != Arrowhead::None || m_style->EndArrowhead() != Arrowhead::None))
        RebuildVisuals(*m_style, GetMaxThickness(m_style->VisibleBorderThicknesses()));
    return m_skPath;
}

const std::optional<ArrowheadVisuals>& VazPath::NozzleVisuals() const {
    static const std::optional<ArrowheadVisuals> none;
    if (!m_style || (m_style->StartArrowhead() == Arrowhead::None && m_style->EndArrowhead() == Arrowhead::None))
        return none;
    float thickness = GetMaxThickness(m_style->VisibleBorderThicknesses());
    if (m_visualsStart != m_style->StartArrowhead() || m_visualsEnd != m_style->EndArrowhead() ||
        m_visualsThickness != thickness)
        RebuildVisuals(*m_style, thickness);
    return m_visuals;
}

void VazPath::RebuildVisuals(const IPathStyle& style, float thickness) const {
    m_visualsStart = style.StartArrowhead();
    m_visualsEnd = style.EndArrowhead();
    m_visualsThickness = thickness;
    m_visuals =
        ArrowheadBuilder::GetVisuals(*this, m_skPath.get(), m_visualsStart, m_visualsEnd, style.StrokeCap(), thickness);
}

float VazPath::GetMaxThickness(std::span<const float> visibleBorderThicknesses) {
    float result = 1;
    for (float t : visibleBorderThicknesses) result = std::max(result, t);
    return result;
}

bool VazPath::CanClose() const {
    if (m_vertexes.size() >= 3) return true;
    if (m_vertexes.size() == 2)
        return m_vertexes[0].CurveMode() != CurveMode::Straight || m_vertexes[1].CurveMode() != CurveMode::Straight;
    return false;
}

void VazPath::SetCornerRadius(std::span<const float> radii) {
    for (size_t i = 0; i < radii.size() && i < m_vertexes.size(); ++i)
        m_vertexes[i] = m_vertexes[i].WithCornerRadius(radii[i]);
}

void VazPath::SetVertexes(std::span<const Vertex> vertices) {
    std::vector<Vertex> copy(vertices.begin(), vertices.end()); // the span may view this path's own list
    m_vertexes.clear();
    m_vertexes.insert(m_vertexes.end(), copy.begin(), copy.end());
}

void VazPath::ApplyPropertiesFrom(const VazPath& other) {
    if (&other == this) return;
    m_isClosed = other.m_isClosed;
    m_smoothCorners = other.m_smoothCorners;
    m_skPath = other.m_skPath;
    m_visuals.reset(); // built for the old geometry
    m_transform = other.m_transform;
    SetFillType(other.m_fillType);
    SetVertexes(other.m_vertexes);
}

VertexRef VazPath::AddVertex(CurveMode mode, bool atStart, float x, float y) {
    // The mode as given: only Disconnected needs both flags to survive the constructor's normalisation.
    bool both = mode == CurveMode::Disconnected;
    Vertex vertex({x, y}, {x, y}, {x, y}, 0, mode, both, both);
    if (atStart) {
        m_vertexes.insert(m_vertexes.begin(), vertex);
        return VertexRef(m_vertexes, 0);
    }
    m_vertexes.push_back(vertex);
    return VertexRef(m_vertexes, m_vertexes.size() - 1);
}

VazPath::NearestPoint VazPath::FindNearestPointAtCubicBezier(double x, double y) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    NearestPoint best{nan, nan, nan, std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt};
    auto squaredDistance = [x, y](double px, double py) { return (px - x) * (px - x) + (py - y) * (py - y); };
    size_t n = m_vertexes.size();
    for (size_t i = 0; i < n; ++i) {
        size_t next = i + 1;
        if (next == n) {
            if (!m_isClosed) break;
            next = 0;
        }
        // Walked backwards: time 0 at the later vertex.
        Vector2 start = m_vertexes[next].Point();
        Vector2 c1 = m_vertexes[next].ToOrPoint();
        Vector2 c2 = m_vertexes[i].FromOrPoint();
        Vector2 end = m_vertexes[i].Point();
        auto found = Maths::MathCore::FindPointAtCubicBezier(squaredDistance, 16, 4, false, start.X, start.Y, c1.X,
                                                             c1.Y, c2.X, c2.Y, end.X, end.Y, 0, 1);
        if (found.Value < best.Distance) {
            best.X = found.X;
            best.Y = found.Y;
            best.T = found.T;
            best.Distance = found.Value;
            best.End = VertexRef(m_vertexes, next);
            best.Start = VertexRef(m_vertexes, i);
        }
    }
    return best;
}

VazPath::PointOnPath VazPath::GetPointOnPath(float x, float y, bool& closingSegment) {
    if (m_vertexes.empty()) throw ArgumentOutOfRangeException("index");
    NearestPoint nearest = FindNearestPointAtCubicBezier(x, y);
    closingSegment = false;
    if (nearest.Start) {
        bool startIsLast = nearest.Start->Value() == m_vertexes.back();
        closingSegment = m_isClosed ? startIsLast && nearest.End->Value() == m_vertexes.front() : startIsLast;
    }
    return {static_cast<float>(nearest.X), static_cast<float>(nearest.Y), static_cast<float>(nearest.T)};
}

VertexRef VazPath::AddVertexToPath(float x, float y) {
    NearestPoint nearest = FindNearestPointAtCubicBezier(x, y);
    if (!nearest.End || !nearest.Start) throw InvalidOperationException("Nullable object must have a value.");
    size_t indexA = nearest.End->Index();
    size_t indexB = nearest.Start->Index();
    Vertex a = m_vertexes[indexA];
    Vertex b = m_vertexes[indexB];
    Vector2 p(static_cast<float>(nearest.X), static_cast<float>(nearest.Y));
    float t = static_cast<float>(nearest.T);
    Vector2 cA = a.ToOrPoint();
    Vector2 cB = b.FromOrPoint();
    auto l1 = SliceBezier({a.Point(), cA, cB, b.Point()}, t);
    auto l2 = SliceBezier({b.Point(), cB, cA, a.Point()}, 1 - t);
    // Shorten the neighbours' handles so that both halves keep the segment's shape.
    a = a.WithStoredTo(l1[1]);
    b = b.WithStoredFrom(l2[1]);
    m_vertexes[indexA] = a;
    m_vertexes[indexB] = b;
    CurveMode mode = GetNewVertexCurveMode(b, a);
    Vertex vertex(p, l1[2], l2[2], 0, mode, true, true);
    if (!a.HasTo()) vertex = vertex.WithoutFrom();
    if (!b.HasFrom()) vertex = vertex.WithoutTo();
    size_t index = indexB + 1;
    m_vertexes.insert(m_vertexes.begin() + static_cast<std::ptrdiff_t>(index), vertex);
    return VertexRef(m_vertexes, index);
}

std::array<Vector2, 4> VazPath::SliceBezier(const std::array<Vector2, 4>& p, float t) {
    Vector2 q0 = p[0] + (p[1] - p[0]) * t;
    Vector2 q1 = p[1] + (p[2] - p[1]) * t;
    Vector2 q2 = p[2] + (p[3] - p[2]) * t;
    Vector2 r0 = q0 + (q1 - q0) * t;
    Vector2 r1 = q1 + (q2 - q1) * t;
    Vector2 s = r0 + (r1 - r0) * t;
    return {p[0], q0, r0, s};
}

CurveMode VazPath::GetNewVertexCurveMode(const Vertex& a, const Vertex& b) {
    bool from = a.HasFrom();
    bool to = b.HasTo();
    if (from && to) return CurveMode::Asymmetric;
    if (from || to) return CurveMode::Disconnected;
    return CurveMode::Straight;
}

std::string VazPath::ToString() const {
    std::string text = std::to_string(m_vertexes.size()) + "pts";
    if (m_isClosed) text += ", closed";
    return text + ", transform: " + m_transform.ToString();
}

} // namespace Ostrel::Paths
