#include "render/drawing/DrawingSession.h"

#include <algorithm>
#include <vector>

#include "geometry/VazPath.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKPathEffect.h"
#include "gfx/SKRoundRect.h"
#include "gfx/SKShader.h"
#include "model/MultiPath.h"
#include "model/RenderConfig.h"
#include "model/RenderContext.h"
#include "render/drawing/GradientShaders.h"
#include "render/drawing/ShadowRendering.h"
#include "render/renderer/RenderTarget.h"
#include "style/SkColorExtensions.h"
#include "style/SkiaBlendingModeExtensions.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazStyle.h"

namespace Ostrel::Rendering {

namespace {

gfx::SKStrokeCap ToCap(LineCap cap) {
    switch (cap) {
        case LineCap::Round: return gfx::SKStrokeCap::Round;
        case LineCap::Square: return gfx::SKStrokeCap::Square;
        default: return gfx::SKStrokeCap::Butt;
    }
}

gfx::SKStrokeJoin ToJoin(LineJoin join) {
    switch (join) {
        case LineJoin::Round: return gfx::SKStrokeJoin::Round;
        case LineJoin::Bevel: return gfx::SKStrokeJoin::Bevel;
        default: return gfx::SKStrokeJoin::Miter;
    }
}

// Puts a paint's shared defaults back.
void ResetSessionPaint(gfx::SKPaint& paint, bool stroke) {
    paint.SetShader(nullptr);
    paint.SetPathEffect(nullptr);
    paint.SetColorFilter(nullptr);
    paint.SetBlendMode(gfx::SKBlendMode::SrcOver);
    if (stroke) {
        paint.SetStyle(gfx::SKPaintStyle::Stroke);
        paint.SetStrokeCap(gfx::SKStrokeCap::Butt);
        paint.SetStrokeJoin(gfx::SKStrokeJoin::Miter);
    }
}

} // namespace

DrawingSession::DrawingSession(IRenderTarget& target) : m_target(target) {}

void DrawingSession::Open(const gfx::SKMatrix* renderTransform) {
    m_tint = m_target.TintColor();
    m_drawEffects = true;
    gfx::SKCanvas* canvas = m_target.Canvas();
    if (!canvas) return;
    m_saveCount = canvas->Save();
    if (renderTransform) canvas->Concat(*renderTransform);
}

void DrawingSession::Close() {
    gfx::SKCanvas* canvas = m_target.Canvas();
    if (canvas && m_saveCount > 0) canvas->RestoreToCount(m_saveCount);
    m_saveCount = -1;
}

bool DrawingSession::IsExport() const {
    return const_cast<IRenderTarget&>(m_target).ViewPort().RenderMode() == RenderMode::Export;
}

gfx::SKColor DrawingSession::PaintColor(gfx::SKColor color, std::optional<gfx::SKColor> tint, float opacity) {
    if (tint) color = tint->WithAlpha(color.Alpha());
    return SkColorExtensions::MultiplyAlpha(color, opacity);
}

void DrawingSession::DrawShape(const Shape& shape, const gfx::SKPaint& paint) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    if (shape.rect)
        canvas.DrawRect(*shape.rect, paint);
    else if (shape.roundRect)
        canvas.DrawRoundRect(*shape.roundRect, paint);
    else if (shape.path)
        canvas.DrawPath(*shape.path, paint);
}

void DrawingSession::ClipShape(const Shape& shape, bool difference) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const auto op = difference ? gfx::SKClipOperation::Difference : gfx::SKClipOperation::Intersect;
    const bool aa = Vaz::RenderConfig::IsClipAntialiasEnabled();
    if (shape.rect)
        canvas.ClipRect(*shape.rect, op, aa);
    else if (shape.roundRect)
        canvas.ClipRoundRect(*shape.roundRect, op, aa);
    else if (shape.path)
        canvas.ClipPath(*shape.path, op, aa);
}

void DrawingSession::UpdateFill(gfx::SKPaint& paint, const VazFill& fill, float width, float height, float opacity) {
    switch (fill.FillType()) {
        case FillType::Gradient:
            paint.SetShader(
                GradientShaders::MakeGradient(fill.Gradient(), m_tint, width, height, fill.Opacity() * opacity));
            paint.SetColor(gfx::SKColor(0xFFFFFFFFu));
            break;
        case FillType::Pattern:
            // Pictures arrive through the image cache; until one is there the shape shows white at the fill's alpha.
            paint.SetColor(SkColorExtensions::MultiplyAlpha(gfx::SKColor(0xFFFFFFFFu), fill.Opacity() * opacity));
            break;
        default: paint.SetColor(PaintColor(fill.Color(), m_tint, opacity)); break;
    }
}

void DrawingSession::DrawFills(const Shape& shape, const VazStyle& style, float width, float height, float opacity) {
    if (!m_target.Canvas()) return;
    if (style.BlendMode() != BlendingMode::Normal) opacity = 1;
    gfx::SKPaint& paint = m_target.Paint().Fill();
    for (const auto& fill : style.Fills()) {
        if (!fill || !fill->IsVisible()) continue;
        paint.SetBlendMode(SkiaBlendingModeExtensions::ToSKBlendMode(fill->BlendMode()));
        UpdateFill(paint, *fill, width, height, opacity);
        DrawShape(shape, paint);
        ResetSessionPaint(paint, false);
    }
}

void DrawingSession::DrawRectFills(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                                   float opacity) {
    DrawFills({.rect = &rect}, style, width, height, opacity);
}

void DrawingSession::DrawRectFills(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width, float height,
                                   float opacity) {
    DrawFills({.roundRect = &roundRect}, style, width, height, opacity);
}

void DrawingSession::DrawPathFills(const gfx::SKPath& path, const VazStyle& style, float width, float height,
                                   float opacity) {
    DrawFills({.path = &path}, style, width, height, opacity);
}

void DrawingSession::FillRectWithVazFill(const VazFill& fill, float x, float y, float width, float height) {
    if (!m_target.Canvas() || !fill.IsVisible()) return;
    gfx::SKPaint& paint = m_target.Paint().Fill();
    m_target.Canvas()->Save();
    m_target.Canvas()->Translate(x, y);
    UpdateFill(paint, fill, width, height, 1);
    m_target.Canvas()->DrawRect(gfx::SKRect(0, 0, width, height), paint);
    m_target.Canvas()->Restore();
    ResetSessionPaint(paint, false);
}

void DrawingSession::DrawSidedBorder(const gfx::SKRect& box, const VazBorder& border, const gfx::SKPaint& paint) {
    // Per-side thickness: each side is a band along the box, inside, outside or across its edge.
    const auto& t = border.Thickness();
    const float shift = border.Position() == BorderPosition::Inside    ? 0.0f
                        : border.Position() == BorderPosition::Outside ? 1.0f
                                                                       : 0.5f;
    const float l = t.Left(), r = t.Right(), tp = t.Top(), b = t.Bottom();
    const gfx::SKRect outer(box.left - l * shift, box.top - tp * shift, box.right + r * shift, box.bottom + b * shift);
    const gfx::SKRect inner(outer.left + l, outer.top + tp, outer.right - r, outer.bottom - b);
    gfx::SKCanvas& canvas = *m_target.Canvas();
    canvas.Save();
    canvas.ClipRect(inner, gfx::SKClipOperation::Difference, Vaz::RenderConfig::IsClipAntialiasEnabled());
    gfx::SKPaint fill = paint;
    fill.SetStyle(gfx::SKPaintStyle::Fill);
    canvas.DrawRect(outer, fill);
    canvas.Restore();
}

void DrawingSession::DrawBorders(const Shape& shape, const VazStyle& style, float width, float height, float opacity) {
    gfx::SKCanvas* canvas = m_target.Canvas();
    if (!canvas) return;
    if (style.BlendMode() != BlendingMode::Normal) opacity = 1;
    gfx::SKPaint& paint = m_target.Paint().Stroke();
    for (const auto& border : style.Borders()) {
        if (!border || !border->IsVisible()) continue;
        const auto& thickness = border->Thickness();
        if (thickness.IsDefault()) continue;
        paint.SetBlendMode(SkiaBlendingModeExtensions::ToSKBlendMode(border->BlendMode()));
        UpdateFill(paint, *border, width, height, opacity);
        paint.SetStrokeCap(ToCap(style.LineCap()));
        paint.SetStrokeJoin(ToJoin(style.LineJoin()));
        paint.SetStrokeMiter(static_cast<float>(std::max(style.MiterLimit(), 1)));
        const Vector2 dash = style.Dash();
        if (dash.X > 0) {
            const float intervals[2] = {dash.X, dash.Y > 0 ? dash.Y : dash.X};
            paint.SetPathEffect(gfx::SKPathEffect::CreateDash(intervals, 0));
        }
        if (!thickness.IsUniform() && (shape.rect || shape.roundRect)) {
            DrawSidedBorder(shape.rect ? *shape.rect : shape.roundRect->Rect(), *border, paint);
        } else {
            const float w = thickness.IsUniform()
                                ? thickness.Left()
                                : std::max({thickness.Left(), thickness.Top(), thickness.Right(), thickness.Bottom()});
            switch (border->Position()) {
                case BorderPosition::Inside:
                case BorderPosition::Outside:
                    // Twice as wide, half of it clipped away by the outline.
                    canvas->Save();
                    ClipShape(shape, border->Position() == BorderPosition::Outside);
                    paint.SetStrokeWidth(2 * w);
                    DrawShape(shape, paint);
                    canvas->Restore();
                    break;
                default:
                    paint.SetStrokeWidth(w);
                    DrawShape(shape, paint);
                    break;
            }
        }
        ResetSessionPaint(paint, true);
    }
}

void DrawingSession::DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                                     float opacity) {
    DrawBorders({.rect = &rect}, style, width, height, opacity);
}

void DrawingSession::DrawRectBorders(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width,
                                     float height, float opacity) {
    DrawBorders({.roundRect = &roundRect}, style, width, height, opacity);
}

void DrawingSession::DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float width,
                                     float height) {
    DrawBorders({.path = &path}, style, width, height, opacity);
}

void DrawingSession::DrawVazPathBorders(const Ostrel::Paths::VazPath& path, const VazStyle& style, float opacity,
                                        float width, float height) {
    if (auto skPath = path.SkPath()) DrawBorders({.path = skPath.get()}, style, width, height, opacity);
}

void DrawingSession::DrawMultiPathBorders(Vaz::Paths::MultiPath& multiPath, const VazStyle& style,
                                          bool /*plainBorders*/, float width, float height) {
    if (const auto& combined = multiPath.Combined())
        DrawBorders({.path = &combined->SkPath()}, style, width, height, style.Opacity());
}

void DrawingSession::DrawInnerShadows(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint,
                                      const Vaz::RenderContext& context) {
    InnerShadowRendering::Draw(layer, canvas, paint, context.Zoom);
}

} // namespace Ostrel::Rendering
