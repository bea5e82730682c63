#include "geometry/RoundedRectangleBuilder.h"

#include <cmath>

#include "geometry/CornerRadiusResolver.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPath.h"
#include "gfx/SKSize.h"

namespace Ostrel::Paths {

void RoundedRectangleBuilder::Build(gfx::SKPath& path, std::span<const Vector2> corners, std::span<const float> radii) {
    float w = Vector2::Distance(corners[0], corners[1]);
    float h = Vector2::Distance(corners[1], corners[2]);
    Vector2 top = corners[1] - corners[0];
    float angle = std::atan2(top.Y, top.X);
    Build(path, radii, w, h);
    if (std::abs(angle) > 1e-4f) path.Transform(gfx::SKMatrix::CreateRotation(angle, w / 2, h / 2));
}

void RoundedRectangleBuilder::Build(gfx::SKPath& path, std::span<const float> radii, float w, float h) {
    auto r = Maths::CornerRadiusResolver::Resolve(radii, gfx::SKSize(w, h));
    path.Reset();
    BuildTop(path, w, h, r[1]);
    BuildRight(path, w, h, r[2]);
    BuildBottom(path, w, h, r[3]);
    BuildLeft(path, w, h, r[0]);
    path.Close();
}

float RoundedRectangleBuilder::GetRoundRadius(float r) { return r * 0.5f + (r / 60) * 3.1415927f; }

void RoundedRectangleBuilder::BuildTop(gfx::SKPath& path, float w, float, float r) {
    path.MoveTo(w - r, 0);
    if (r < MinRadius) {
        path.LineTo(w, 0);
        return;
    }
    float k = GetRoundRadius(r);
    path.CubicTo(w - r + k, 0, w, r - k, w, r);
}

void RoundedRectangleBuilder::BuildRight(gfx::SKPath& path, float w, float h, float r) {
    if (r < MinRadius) {
        path.LineTo(w, h);
        return;
    }
    float k = GetRoundRadius(r);
    path.LineTo(w, h - r);
    path.CubicTo(w, h - r + k, w - r + k, h, w - r, h);
}

void RoundedRectangleBuilder::BuildBottom(gfx::SKPath& path, float, float h, float r) {
    if (r < MinRadius) {
        path.LineTo(0, h);
        return;
    }
    float k = GetRoundRadius(r);
    path.LineTo(r, h);
    path.CubicTo(r - k, h, 0, h - r + k, 0, h - r);
}

void RoundedRectangleBuilder::BuildLeft(gfx::SKPath& path, float, float, float r) {
    if (r < MinRadius) {
        path.LineTo(0, 0);
        return;
    }
    float k = GetRoundRadius(r);
    path.LineTo(0, r);
    path.CubicTo(0, r - k, r - k, 0, r, 0);
}

} // namespace Ostrel::Paths
