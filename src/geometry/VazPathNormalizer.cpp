#include "geometry/VazPathNormalizer.h"

#include <algorithm>
#include <cmath>

#include "geometry/VazPath.h"
#include "geometry/VazPathBuilder.h"

namespace Ostrel::Paths {

gfx::SKRect VazPathNormalizer::GetTightBoundsForNormalize(const VazPath& path) {
    const auto& vertices = path.Vertexes();
    if (vertices.empty()) return gfx::SKRect(0, 0, 0.001f, 0.001f);
    gfx::SKRect bounds;
    bool curved = std::any_of(vertices.begin(), vertices.end(),
                              [](const Vertex& v) { return v.CurveMode() != CurveMode::Straight; });
    if (curved) {
        gfx::SKPath outline = VazPathBuilder::BuildSkPath(vertices, Maths::Matrix::Identity(), path.IsClosed(), true,
                                                          path.FillType(), path.SmoothCorners());
        bounds = outline.TightBounds();
    } else {
        Vector2 p = vertices[0].Point();
        bounds = gfx::SKRect(p.X, p.Y, p.X, p.Y);
        for (const Vertex& v : vertices) {
            Vector2 q = v.Point();
            bounds.left = std::min(bounds.left, q.X);
            bounds.top = std::min(bounds.top, q.Y);
            bounds.right = std::max(bounds.right, q.X);
            bounds.bottom = std::max(bounds.bottom, q.Y);
        }
    }
    return path.Transform().MapRect(bounds);
}

void VazPathNormalizer::Normalize(VazPath& path, const gfx::SKRect& bounds) {
    auto& vertices = path.Vertexes();
    if (vertices.empty()) return;
    if (vertices.size() == 1) {
        Vector2 p = vertices[0].Point();
        if (!(p == Vector2(0, 0))) vertices[0] = vertices[0].WithDelta(-p.X, -p.Y);
        return;
    }
    gfx::SKRect r = path.Transform().Invert().MapRect(bounds);
    float w = r.Width();
    if (std::abs(w) < 1e-4f) w = 1;
    float h = r.Height();
    if (std::abs(h) < 1e-4f) h = 1;
    for (Vertex& v : vertices) v = v.WithDelta(-r.left, -r.top).WithScale(1 / w, 1 / h);
    const Maths::Matrix& m = path.Transform();
    path.SetTransform(
        Maths::Matrix(m.ScaleX() * w, m.SkewX() * h, m.TransX(), m.SkewY() * w, m.ScaleY() * h, m.TransY()));
    path.ClearCache();
}

} // namespace Ostrel::Paths
