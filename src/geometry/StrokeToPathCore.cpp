#include "geometry/StrokeToPathCore.h"

#include <array>

#include "geometry/DashPool.h"
#include "geometry/SKRoundRectCache.h"
#include "geometry/Vertex.h"
#include "gfx/PathOps.h"
#include "gfx/SKPathEffect.h"

namespace Ostrel::Paths {

namespace {

std::optional<gfx::SKPath> Apply(const gfx::SKPath& one, const gfx::SKPath& other, gfx::SKPathOp op) {
    gfx::SKPath result;
    if (!gfx::Op(one, other, op, result)) return std::nullopt;
    return result;
}

} // namespace

gfx::SKPaint StrokeToPathCore::MakePaint(const Stroke& stroke) {
    gfx::SKPaint paint;
    paint.SetStyle(stroke.AndFill ? gfx::SKPaintStyle::StrokeAndFill : gfx::SKPaintStyle::Stroke);
    paint.SetStrokeWidth(stroke.Width);
    paint.SetStrokeCap(stroke.Cap);
    paint.SetStrokeJoin(stroke.Join);
    if (std::optional<PooledDash> dash = DashPool::Get(stroke.Dash, stroke.Gap)) {
        paint.SetPathEffect(dash->Effect);
        DashPool::Trim();
    }
    return paint;
}

std::optional<gfx::SKPath> StrokeToPathCore::Outline(const gfx::SKPath& path, const Stroke& stroke) {
    return MakePaint(stroke).GetFillPath(path, 1);
}

std::optional<gfx::SKPath> StrokeToPathCore::OutlineWithArrowheads(const ArrowheadVisuals& visuals,
                                                                   const Stroke& stroke, Arrowhead start, Arrowhead end,
                                                                   const Maths::Matrix& transform) {
    gfx::SKPaint paint = MakePaint(stroke);
    gfx::SKPath result;
    if (visuals.Body) {
        if (std::optional<gfx::SKPath> body = paint.GetFillPath(*visuals.Body, 1)) result = std::move(*body);
    }
    // Arrowheads are never dashed.
    paint.SetPathEffect(nullptr);

    auto addShape = [&](const std::optional<gfx::SKPath>& shape, Arrowhead kind) {
        if (!shape) return true;
        if (std::optional<gfx::SKPath> outline = paint.GetFillPath(*shape, 1)) {
            if (!gfx::Op(result, *outline, gfx::SKPathOp::Union, result)) return false;
        }
        if (IsFilled(kind) && !gfx::Op(result, *shape, gfx::SKPathOp::Union, result)) return false;
        return true;
    };
    if (!addShape(visuals.Start, start) || !addShape(visuals.End, end)) return std::nullopt;

    result.Transform(transform.ToSKMatrix());
    return result;
}

std::optional<gfx::SKPath> StrokeToPathCore::CenterBand(const gfx::SKPath& outline, const gfx::SKPath& path) {
    std::optional<gfx::SKPath> outer = Apply(outline, path, gfx::SKPathOp::Difference);
    std::optional<gfx::SKPath> inner = Apply(outline, path, gfx::SKPathOp::Intersect);
    if (!outer || !inner) return std::nullopt;
    return Apply(*outer, *inner, gfx::SKPathOp::Union);
}

std::optional<gfx::SKPath> StrokeToPathCore::InsideBand(const gfx::SKPath& outline, const gfx::SKPath& path) {
    return Apply(outline, path, gfx::SKPathOp::Intersect);
}

std::optional<gfx::SKPath> StrokeToPathCore::OutsideBand(const gfx::SKPath& outline, const gfx::SKPath& path) {
    return Apply(outline, path, gfx::SKPathOp::Difference);
}

std::optional<gfx::SKRoundRect> StrokeToPathCore::RectangleRoundRect(std::span<const Vertex> vertices, float width,
                                                                     float height) {
    if (vertices.size() < 4) return std::nullopt;
    Maths::SKRoundRectCache& cache = Maths::SKRoundRectCache::Instance();
    std::unique_ptr<gfx::SKRoundRect> pooled =
        cache.GetAndSetRadii(gfx::SKRect::Create(width, height), vertices[0].CornerRadius(), vertices[1].CornerRadius(),
                             vertices[2].CornerRadius(), vertices[3].CornerRadius());
    gfx::SKRoundRect result = *pooled;
    cache.Return(std::move(pooled));
    return result;
}

std::optional<gfx::SKPath> StrokeToPathCore::IndependentBand(const gfx::SKPath& outline, const gfx::SKRoundRect& outer,
                                                             const gfx::SKRoundRect& inner,
                                                             const Maths::Matrix& transform) {
    const gfx::SKMatrix m = transform.ToSKMatrix();
    gfx::SKPath outerPath;
    outerPath.AddRoundRect(outer, gfx::SKPathDirection::Clockwise);
    outerPath.Transform(m);
    gfx::SKPath innerPath;
    innerPath.AddRoundRect(inner, gfx::SKPathDirection::Clockwise);
    innerPath.Transform(m);
    std::optional<gfx::SKPath> clipped = Apply(outline, outerPath, gfx::SKPathOp::Intersect);
    if (!clipped) return std::nullopt;
    return Apply(*clipped, innerPath, gfx::SKPathOp::Difference);
}

} // namespace Ostrel::Paths
