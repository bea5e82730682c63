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
    if (value == fillType_) return;
    fillType_ = value;
    ClearCache();
}

std::shared_ptr<const gfx::SKPath> VazPath::SkPath() const {
    if (skPath_) return skPath_;
    skPath_ = std::make_shared<const gfx::SKPath>(
        VazPathBuilder::BuildSkPath(vertexes_, transform_, isClosed_, false, fillType_, smoothCorners_));
    if (style_ && (style_->StartArrowhead() != Arrowhead::None || style_->EndArrowhead() != Arrowhead::None))
        RebuildVisuals(*style_, GetMaxThickness(style_->VisibleBorderThicknesses()));
    return skPath_;
}

const std::optional<ArrowheadVisuals>& VazPath::NozzleVisuals() const {
    static const std::optional<ArrowheadVisuals> none;
    if (!style_ || (style_->StartArrowhead() == Arrowhead::None && style_->EndArrowhead() == Arrowhead::None))
        return none;
    float thickness = GetMaxThickness(style_->VisibleBorderThicknesses());
    if (visualsStart_ != style_->StartArrowhead() || visualsEnd_ != style_->EndArrowhead() ||
        visualsThickness_ != thickness)
        RebuildVisuals(*style_, thickness);
    return visuals_;
}

void VazPath::RebuildVisuals(const IPathStyle& style, float thickness) const {
    visualsStart_ = style.StartArrowhead();
    visualsEnd_ = style.EndArrowhead();
    visualsThickness_ = thickness;
    visuals_ =
        ArrowheadBuilder::GetVisuals(*this, skPath_.get(), visualsStart_, visualsEnd_, style.StrokeCap(), thickness);
}

float VazPath::GetMaxThickness(std::span<const float> visibleBorderThicknesses) {
    float result = 1;
    for (float t : visibleBorderThicknesses) result = std::max(result, t);
    return result;
}

bool VazPath::CanClose() const {
    if (vertexes_.size() >= 3) return true;
    if (vertexes_.size() == 2)
        return vertexes_[0].CurveMode() != CurveMode::Straight || vertexes_[1].CurveMode() != CurveMode::Straight;
    return false;
}

void VazPath::SetCornerRadius(std::span<const float> radii) {
    for (size_t i = 0; i < radii.size() && i < vertexes_.size(); ++i)
        vertexes_[i] = vertexes_[i].WithCornerRadius(radii[i]);
}

void VazPath::SetVertexes(std::span<const Vertex> vertices) {
    std::vector<Vertex> copy(vertices.begin(), vertices.end()); // the span may view this path's own list
    vertexes_.clear();
    vertexes_.insert(vertexes_.end(), copy.begin(), copy.end());
}

void VazPath::ApplyPropertiesFrom(const VazPath& other) {
    if (&other == this) return;
    isClosed_ = other.isClosed_;
    smoothCorners_ = other.smoothCorners_;
    skPath_ = other.skPath_;
    visuals_.reset(); // built for the old geometry
    transform_ = other.transform_;
    SetFillType(other.fillType_);
    SetVertexes(other.vertexes_);
}

VertexRef VazPath::AddVertex(CurveMode mode, bool atStart, float x, float y) {
    // The mode as given: only Disconnected needs both flags to survive the constructor's normalisation.
    bool both = mode == CurveMode::Disconnected;
    Vertex vertex({x, y}, {x, y}, {x, y}, 0, mode, both, both);
    if (atStart) {
        vertexes_.insert(vertexes_.begin(), vertex);
        return VertexRef(vertexes_, 0);
    }
    vertexes_.push_back(vertex);
    return VertexRef(vertexes_, vertexes_.size() - 1);
}

VazPath::NearestPoint VazPath::FindNearestPointAtCubicBezier(double x, double y) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    NearestPoint best{nan, nan, nan, std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt};
    auto squaredDistance = [x, y](double px, double py) { return (px - x) * (px - x) + (py - y) * (py - y); };
    size_t n = vertexes_.size();
    for (size_t i = 0; i < n; ++i) {
        size_t next = i + 1;
        if (next == n) {
            if (!isClosed_) break;
            next = 0;
        }
        // Walked backwards: time 0 at the later vertex.
        Vector2 start = vertexes_[next].Point();
        Vector2 c1 = vertexes_[next].ToOrPoint();
        Vector2 c2 = vertexes_[i].FromOrPoint();
        Vector2 end = vertexes_[i].Point();
        auto found = Maths::MathCore::FindPointAtCubicBezier(squaredDistance, 16, 4, false, start.X, start.Y, c1.X,
                                                             c1.Y, c2.X, c2.Y, end.X, end.Y, 0, 1);
        if (found.Value < best.Distance) {
            best.X = found.X;
            best.Y = found.Y;
            best.T = found.T;
            best.Distance = found.Value;
            best.End = VertexRef(vertexes_, next);
            best.Start = VertexRef(vertexes_, i);
        }
    }
    return best;
}

VazPath::PointOnPath VazPath::GetPointOnPath(float x, float y, bool& closingSegment) {
    if (vertexes_.empty()) throw ArgumentOutOfRangeException("index");
    NearestPoint nearest = FindNearestPointAtCubicBezier(x, y);
    closingSegment = false;
    if (nearest.Start) {
        bool startIsLast = nearest.Start->Value() == vertexes_.back();
        closingSegment = isClosed_ ? startIsLast && nearest.End->Value() == vertexes_.front() : startIsLast;
    }
    return {static_cast<float>(nearest.X), static_cast<float>(nearest.Y), static_cast<float>(nearest.T)};
}

VertexRef VazPath::AddVertexToPath(float x, float y) {
    NearestPoint nearest = FindNearestPointAtCubicBezier(x, y);
    if (!nearest.End || !nearest.Start) throw InvalidOperationException("Nullable object must have a value.");
    size_t indexA = nearest.End->Index();
    size_t indexB = nearest.Start->Index();
    Vertex a = vertexes_[indexA];
    Vertex b = vertexes_[indexB];
    Vector2 p(static_cast<float>(nearest.X), static_cast<float>(nearest.Y));
    float t = static_cast<float>(nearest.T);
    Vector2 cA = a.ToOrPoint();
    Vector2 cB = b.FromOrPoint();
    auto l1 = SliceBezier({a.Point(), cA, cB, b.Point()}, t);
    auto l2 = SliceBezier({b.Point(), cB, cA, a.Point()}, 1 - t);
    // Shorten the neighbours' handles so that both halves keep the segment's shape.
    a = a.WithStoredTo(l1[1]);
    b = b.WithStoredFrom(l2[1]);
    vertexes_[indexA] = a;
    vertexes_[indexB] = b;
    CurveMode mode = GetNewVertexCurveMode(b, a);
    Vertex vertex(p, l1[2], l2[2], 0, mode, true, true);
    if (!a.HasTo()) vertex = vertex.WithoutFrom();
    if (!b.HasFrom()) vertex = vertex.WithoutTo();
    size_t index = indexB + 1;
    vertexes_.insert(vertexes_.begin() + static_cast<std::ptrdiff_t>(index), vertex);
    return VertexRef(vertexes_, index);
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
    std::string text = std::to_string(vertexes_.size()) + "pts";
    if (isClosed_) text += ", closed";
    return text + ", transform: " + transform_.ToString();
}

} // namespace Ostrel::Paths
