#include "geometry/VazRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/NumberText.h"
#include "geometry/Vector2Extensions.h"

namespace Ostrel::Maths {

namespace {

bool IsRotated(float angle) { return std::fabs(angle) > 1e-10f; }

Vector2 MapPoint(const Matrix& m, Vector2 p) { return Vector2(m.ToSKMatrix().MapPoint(p.X, p.Y)); }

} // namespace

VazRect::VazRect(float x, float y, float width, float height, float angle)
    : LeftTop(x, y),
      BaseLeftBottom(x, y + height),
      BaseRightTop(x + width, y),
      BaseRightBottom(x + width, y + height),
      RotationMatrix(Matrix::Identity()),
      InverseRotationMatrix(Matrix::Identity()),
      Width(width),
      Height(height),
      Angle(angle) {
    LeftBottom = BaseLeftBottom;
    RightTop = BaseRightTop;
    RightBottom = BaseRightBottom;
    if (IsRotated(angle)) {
        InverseRotationMatrix = Matrix::CreateRotation(-angle, x, y);
        RotationMatrix = Matrix::CreateRotation(angle, x, y);
        LeftBottom = MapPoint(RotationMatrix, LeftBottom);
        RightTop = MapPoint(RotationMatrix, RightTop);
        RightBottom = MapPoint(RotationMatrix, RightBottom);
    }
}

bool VazRect::Contains(Vector2 point) const {
    Vector2 q = IsRotated(Angle) ? MapPoint(InverseRotationMatrix, point) : point;
    auto round = [](float v) { return std::fabs(v) < 1e8f ? NumberText::RoundDecimals(v, 5) : v; };
    q = {round(q.X), round(q.Y)};
    return LeftTop.X <= q.X && q.X <= BaseRightBottom.X && LeftTop.Y <= q.Y && q.Y <= BaseRightBottom.Y;
}

namespace {

// Held to [low, high] with the lower bound applied first, so the upper one wins when they cross.
float Hold(float v, float low, float high) { return std::min(std::max(v, low), high); }

} // namespace

Vector2 VazRect::GetLimitedPos(Vector2 point) const { return GetLeftTopLimitWithSize(point, gfx::SKSize(0, 0)); }

Vector2 VazRect::GetLeftTopLimitWithSize(Vector2 point, const gfx::SKSize& size) const {
    bool rotated = IsRotated(Angle);
    Vector2 q = rotated ? MapPoint(InverseRotationMatrix, point) : point;
    q = {Hold(q.X, LeftTop.X, BaseRightBottom.X - size.width), Hold(q.Y, LeftTop.Y, BaseRightBottom.Y - size.height)};
    return rotated ? MapPoint(RotationMatrix, q) : q;
}

namespace {

// The point where the ray from `from` through `toward` first meets one of the target's edges (top, right,
// bottom, left; ties go to the earlier edge), ignoring hits within 0.01 of `from`; `toward` when none.
Vector2 ReachEdge(Vector2 from, Vector2 toward, const gfx::SKRect& t) {
    const Vector2 edges[4][2] = {{{t.left, t.top}, {t.right, t.top}},
                                 {{t.right, t.top}, {t.right, t.bottom}},
                                 {{t.left, t.bottom}, {t.right, t.bottom}},
                                 {{t.left, t.top}, {t.left, t.bottom}}};
    Vector2 best = toward;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& edge : edges) {
        Vector2 hit;
        if (!Vector2Extensions::VectorWithLineIntersect(hit, from, toward, edge[0], edge[1])) continue;
        float distance = Vector2::Distance(hit, from);
        if (distance > 0.01f && distance < bestDistance) {
            best = hit;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

VazRect::Placement VazRect::FillToRect(const gfx::SKRect& target) {
    if (Angle == 0) return {target.left, target.top, target.right - target.left, target.bottom - target.top};
    RightTop = ReachEdge(LeftTop, RightTop, target);
    LeftBottom = ReachEdge(LeftTop, LeftBottom, target);
    return {LeftTop.X, LeftTop.Y, (RightTop - LeftTop).Length(), (LeftBottom - LeftTop).Length()};
}

VazRect::Placement VazRect::ApplyScale(float scaleX, float scaleY) {
    gfx::SKRect b = GetBounds();
    Vector2 c(b.left + (b.right - b.left) * 0.5f, b.top + (b.bottom - b.top) * 0.5f);
    auto scale = [&](Vector2 p) {
        return Vector2(scaleX * p.X + c.X * (1 - scaleX), scaleY * p.Y + c.Y * (1 - scaleY));
    };
    LeftTop = scale(LeftTop);
    RightTop = scale(RightTop);
    RightBottom = scale(RightBottom);
    LeftBottom = scale(LeftBottom);
    return {LeftTop.X, LeftTop.Y, (LeftTop - RightTop).Length(), (LeftTop - LeftBottom).Length()};
}

gfx::SKRect VazRect::GetBounds() const {
    const Vector2 corners[4] = {LeftTop, RightTop, RightBottom, LeftBottom};
    return GetBounds(corners);
}

gfx::SKRect VazRect::GetBounds(std::span<const Vector2> points) {
    constexpr float big = std::numeric_limits<float>::max();
    gfx::SKRect r(big, big, -big, -big);
    for (Vector2 p : points) {
        r.left = std::min(r.left, p.X);
        r.top = std::min(r.top, p.Y);
        r.right = std::max(r.right, p.X);
        r.bottom = std::max(r.bottom, p.Y);
    }
    return r;
}

} // namespace Ostrel::Maths
