#include "gfx/SKPaint.h"

#include <cmath>

#include "gfx/PathOps.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKPathEffect.h"
#include "gfx/stroke/PathStroker.h"

namespace gfx {

bool SKPaint::GetFillPath(const SKPath& src, SKPath& dst, float resScale) const {
    return GetFillPath(src, dst, nullptr, SKMatrix::CreateScale(resScale, resScale));
}

bool SKPaint::GetFillPath(const SKPath& src, SKPath& dst, const SKRect& cullRect, float resScale) const {
    return GetFillPath(src, dst, &cullRect, SKMatrix::CreateScale(resScale, resScale));
}

std::optional<SKPath> SKPaint::GetFillPath(const SKPath& src, float resScale) const {
    SKPath dst;
    if (!GetFillPath(src, dst, resScale)) return std::nullopt;
    return dst;
}

bool SKPaint::GetFillPath(const SKPath& src, SKPath& dst, const SKRect*, const SKMatrix& matrix) const {
    if (!src.IsFinite()) {
        dst.Reset();
        return false;
    }
    float resScale = 1;
    float sx = std::hypot(matrix.scaleX, matrix.skewY), sy = std::hypot(matrix.skewX, matrix.scaleY);
    if (std::isfinite(sx) && std::isfinite(sy)) {
        float scale = std::max(sx, sy);
        if (scale > 0) resScale = scale;
    }

    // Stroke-and-fill without width is a plain fill.
    bool fill = m_style == SKPaintStyle::Fill || (m_style == SKPaintStyle::StrokeAndFill && m_strokeWidth == 0);
    bool strokeAndFill = m_style == SKPaintStyle::StrokeAndFill && !fill;
    bool hairline = !fill && m_strokeWidth == 0;

    const SKPath* source = &src;
    SKPath effected;
    if (m_pathEffect && !fill && m_pathEffect->FilterPath(effected, src, resScale)) source = &effected;

    if (!fill && m_strokeWidth > 0) {
        PathStroker::Params params{m_strokeWidth, m_strokeCap, m_strokeJoin, m_strokeMiter, false, resScale};
        SKPath outline = PathStroker::Stroke(*source, params);
        // Stroke and fill: the union of the stroke and the source's own area. Adding the source to the
        // outline would let opposite windings cancel (self-intersecting or open shapes).
        SKPath united;
        if (strokeAndFill && Op(outline, src, SKPathOp::Union, united)) {
            outline = std::move(united);
        } else if (strokeAndFill) {
            params.doFill = true;
            outline = PathStroker::Stroke(src, params);
        }
        dst = std::move(outline);
    } else {
        SKPath copy = *source;
        dst = std::move(copy);
    }
    if (!dst.IsFinite()) {
        dst.Reset();
        return false;
    }
    return !hairline;
}

} // namespace gfx
