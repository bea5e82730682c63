#include "render/drawing/DrawingSession.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/ColorFilterGenerator.h"
#include "geometry/VazMath.h"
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
#include "render/imaging/CachedImage.h"
#include "render/renderer/RenderTarget.h"
#include "style/ImageFilters.h"
#include "style/PatternPlacement.h"
#include "style/SkColorExtensions.h"
#include "style/SkiaBlendingModeExtensions.h"
#include "style/VazBorder.h"
#include "style/VazFill.h"
#include "style/VazGradient.h"
#include "style/VazPattern.h"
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

gfx::SKImage::Ptr DrawingSession::PictureOf(const VazPattern& pattern) {
    const auto* image = dynamic_cast<const CachedImage*>(pattern.Image().get());
    return image ? image->Image() : nullptr;
}

bool DrawingSession::IsPicture(const VazFill& fill) {
    return fill.FillType() == FillType::Pattern && fill.Pattern().FillType() != PatternFillType::Tile;
}

void DrawingSession::UpdateFilterQualityForImage(const gfx::SKImage* image, float destinationWidth,
                                                 float /*destinationHeight*/) {
    gfx::SKPaint& paint = m_target.Paint().Fill();
    if (m_target.IsHighQuality()) {
        paint.SetFilterQuality(gfx::SKFilterQuality::High);
        return;
    }
    gfx::SKCanvas* canvas = m_target.Canvas();
    if (image && canvas && float(image->Width()) < std::fabs(canvas->TotalMatrix().scaleX) * destinationWidth * 0.5f) {
        // Enlarged more than twice on screen: the pixels stay sharp.
        paint.SetFilterQuality(gfx::SKFilterQuality::None);
        return;
    }
    paint.SetFilterQuality(Vaz::RenderConfig::BitmapQuality());
}

gfx::SKMatrix DrawingSession::TileMatrix(int width, int height, float angle, float tileScale) {
    gfx::SKMatrix m;
    if (angle != 0) {
        // The turned picture's bounding box starts at the origin of the tiling.
        const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
        const auto bw = static_cast<int>(c * float(width) + s * float(height));
        const auto bh = static_cast<int>(c * float(height) + s * float(width));
        m = m.PostConcat(gfx::SKMatrix::CreateTranslation(-float(width) * 0.5f, -float(height) * 0.5f))
                .PostConcat(gfx::SKMatrix::CreateRotation(angle))
                .PostConcat(gfx::SKMatrix::CreateTranslation(float(bw) * 0.5f, float(bh) * 0.5f));
    }
    return m.PostConcat(gfx::SKMatrix::CreateScale(tileScale, tileScale));
}

void DrawingSession::ApplyPatternTileShader(gfx::SKPaint& paint, const VazPattern& pattern, float width, float height) {
    const auto picture = PictureOf(pattern);
    if (!picture) return;
    UpdateFilterQualityForImage(picture.get(), width, height);
    paint.SetShader(gfx::SKShader::CreateImage(
        picture, gfx::SKShaderTileMode::Repeat, gfx::SKShaderTileMode::Repeat,
        TileMatrix(picture->Width(), picture->Height(), pattern.Rotation(), pattern.TileScale())));
}

void DrawingSession::ApplyImageFilters(const ImageFilters& filters) {
    using Maths::VazMath;
    const auto brightness = VazMath::NormalizeValueToSketchSlider(filters.Brightness(), -1, 0, 1);
    const auto contrast = VazMath::NormalizeValueToSketchSlider(filters.Contrast(), 0, 1, 4);
    const auto hue = VazMath::NormalizeValueToSketchSlider(filters.Hue(), -float(M_PI), 0, float(M_PI));
    const auto saturation = VazMath::NormalizeValueToSketchSlider(filters.Saturation(), 0, 1, 2);
    m_target.Paint().Fill().SetColorFilter(
        Maths::ColorFilterGenerator::CreateColorFilter(brightness, contrast, saturation, hue));
}

void DrawingSession::DrawPatternFill(const VazFill& fill, const gfx::SKImage::Ptr& picture, float width, float height,
                                     float opacity) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const VazPattern& pattern = fill.Pattern();
    const gfx::SKRect d = PatternPlacement::GetRectForFillType(pattern, width, height);
    canvas.Concat(PatternPlacement::ApplyPatternMatrix(fill, width, height, d.left, d.top).ToSKMatrix());
    gfx::SKPaint& paint = m_target.Paint().Fill();
    const auto alpha = static_cast<std::uint8_t>(std::nearbyint(opacity * fill.Opacity() * 255.0f));
    paint.SetColor(gfx::SKColor(0, 0, 0, alpha));
    UpdateFilterQualityForImage(picture.get(), d.Width(), d.Height());
    canvas.DrawImage(picture, d, &paint);
}

void DrawingSession::UpdateFill(gfx::SKPaint& paint, const VazFill& fill, float width, float height, float opacity) {
    switch (fill.FillType()) {
        case FillType::Gradient:
            paint.SetShader(
                GradientShaders::MakeGradient(fill.Gradient(), m_tint, width, height, fill.Opacity() * opacity));
            paint.SetColor(gfx::SKColor(0xFFFFFFFFu));
            break;
        case FillType::Pattern:
            if (IsPicture(fill)) break; // drawn by DrawPatternFill
            // A tile whose picture has not arrived shows white at the fill's alpha.
            paint.SetColor(SkColorExtensions::MultiplyAlpha(gfx::SKColor(0xFFFFFFFFu), fill.Opacity() * opacity));
            ApplyPatternTileShader(paint, fill.Pattern(), width, height);
            break;
        default: paint.SetColor(PaintColor(fill.Color(), m_tint, opacity)); break;
    }
}

void DrawingSession::DrawFills(const Shape& shape, const VazStyle& style, float width, float height, float opacity) {
    gfx::SKCanvas* canvas = m_target.Canvas();
    if (!canvas) return;
    if (style.BlendMode() != BlendingMode::Normal) opacity = 1;
    gfx::SKPaint& paint = m_target.Paint().Fill();
    const auto& fills = style.Fills();
    // Fills above a picture share an offscreen layer with it, so that they colour only its pixels.
    int layerCount = -1;
    const auto openLayer = [&] {
        gfx::SKPaint& stroke = m_target.Paint().Stroke();
        stroke.SetColor(gfx::SKColor(0xFF000000u));
        const gfx::SKRect bounds(0, 0, width, height);
        layerCount = canvas->SaveLayer(bounds, &stroke);
    };
    const auto closeLayer = [&] {
        if (layerCount < 0) return;
        canvas->RestoreToCount(layerCount);
        layerCount = -1;
    };
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const auto& fill = fills[i];
        if (!fill || !fill->IsVisible()) continue;
        const auto blend = SkiaBlendingModeExtensions::ToSKBlendMode(fill->BlendMode());
        if (fill->FillType() == FillType::Pattern && style.HasVisibleImageFilters())
            ApplyImageFilters(style.ImageFilters());
        if (IsPicture(*fill)) {
            if (const auto picture = PictureOf(fill->Pattern())) {
                if (layerCount >= 0) {
                    closeLayer();
                    openLayer();
                } else if (i + 1 < fills.size()) {
                    openLayer();
                }
                paint.SetBlendMode(blend);
                canvas->Save();
                // A plain rectangle clips only the layouts that can spill beyond it.
                const auto type = fill->Pattern().FillType();
                if (!shape.rect || type == PatternFillType::Fill || type == PatternFillType::Crop)
                    ClipShape(shape, false);
                DrawPatternFill(*fill, picture, width, height, opacity);
                canvas->Restore();
            }
        } else {
            paint.SetBlendMode(fill->BlendMode() == BlendingMode::Normal && layerCount >= 0 ? gfx::SKBlendMode::SrcATop
                                                                                            : blend);
            UpdateFill(paint, *fill, width, height, opacity);
            DrawShape(shape, paint);
        }
        ResetSessionPaint(paint, false);
    }
    closeLayer();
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
    paint.SetBlendMode(SkiaBlendingModeExtensions::ToSKBlendMode(fill.BlendMode()));
    if (IsPicture(fill)) {
        m_target.Canvas()->ClipRect(gfx::SKRect(0, 0, width, height));
        if (const auto picture = PictureOf(fill.Pattern())) DrawPatternFill(fill, picture, width, height, 1);
    } else {
        UpdateFill(paint, fill, width, height, 1);
        m_target.Canvas()->DrawRect(gfx::SKRect(0, 0, width, height), paint);
    }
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

void DrawingSession::PrepareBorder(gfx::SKPaint& paint, const VazBorder& border, const VazStyle& style, float width,
                                   float height, float opacity, bool dashed) {
    paint.SetBlendMode(SkiaBlendingModeExtensions::ToSKBlendMode(border.BlendMode()));
    UpdateFill(paint, border, width, height, opacity);
    paint.SetStrokeCap(ToCap(style.LineCap()));
    paint.SetStrokeJoin(ToJoin(style.LineJoin()));
    paint.SetStrokeMiter(static_cast<float>(std::max(style.MiterLimit(), 1)));
    const Vector2 dash = style.Dash();
    if (dashed && dash.X > 0) {
        const float intervals[2] = {dash.X, dash.Y > 0 ? dash.Y : dash.X};
        paint.SetPathEffect(gfx::SKPathEffect::CreateDash(intervals, 0));
    }
}

void DrawingSession::DrawBorder(const Shape& shape, const VazBorder& border, const VazStyle& style, float width,
                                float height, float opacity, bool clipForPosition) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    gfx::SKPaint& paint = m_target.Paint().Stroke();
    const auto& thickness = border.Thickness();
    PrepareBorder(paint, border, style, width, height, opacity, true);
    if (!thickness.IsUniform() && (shape.rect || shape.roundRect)) {
        DrawSidedBorder(shape.rect ? *shape.rect : shape.roundRect->Rect(), border, paint);
    } else {
        const float w = thickness.IsUniform()
                            ? thickness.Left()
                            : std::max({thickness.Left(), thickness.Top(), thickness.Right(), thickness.Bottom()});
        if (clipForPosition && border.Position() != BorderPosition::Center) {
            // Twice as wide, half of it clipped away by the outline.
            canvas.Save();
            ClipShape(shape, border.Position() == BorderPosition::Outside);
            paint.SetStrokeWidth(2 * w);
            DrawShape(shape, paint);
            canvas.Restore();
        } else {
            paint.SetStrokeWidth(w);
            DrawShape(shape, paint);
        }
    }
    ResetSessionPaint(paint, true);
}

void DrawingSession::DrawBorders(const Shape& shape, const VazStyle& style, float width, float height, float opacity,
                                 bool clipForPosition) {
    if (!m_target.Canvas()) return;
    if (style.BlendMode() != BlendingMode::Normal) opacity = 1;
    for (const auto& border : style.Borders()) {
        if (!border || !border->IsVisible() || border->Thickness().IsDefault()) continue;
        DrawBorder(shape, *border, style, width, height, opacity, clipForPosition);
    }
}

bool DrawingSession::IsFilledArrowhead(Paths::Arrowhead arrowhead) {
    return arrowhead == Paths::Arrowhead::ArrowFilled || arrowhead == Paths::Arrowhead::CircleFilled ||
           arrowhead == Paths::Arrowhead::SquareFilled;
}

void DrawingSession::DrawBorderVisuals(const Paths::ArrowheadVisuals& visuals, const VazStyle& style,
                                       bool clipForPosition, float width, float height) {
    if (!m_target.Canvas()) return;
    const float opacity = style.BlendMode() != BlendingMode::Normal ? 1 : style.Opacity();
    gfx::SKPaint& paint = m_target.Paint().Stroke();
    for (const auto& border : style.Borders()) {
        if (!border || !border->IsVisible() || border->Thickness().IsDefault()) continue;
        const auto& thickness = border->Thickness();
        // Arrowheads are never dashed, and come before the line.
        const auto drawEnd = [&](const std::optional<gfx::SKPath>& end, Paths::Arrowhead kind) {
            if (!end) return;
            PrepareBorder(paint, *border, style, width, height, opacity, false);
            paint.SetStyle(IsFilledArrowhead(kind) ? gfx::SKPaintStyle::StrokeAndFill : gfx::SKPaintStyle::Stroke);
            paint.SetStrokeWidth(thickness.IsUniform() ? thickness.Left() : 1);
            m_target.Canvas()->DrawPath(*end, paint);
            ResetSessionPaint(paint, true);
        };
        drawEnd(visuals.Start, style.StartArrowhead());
        drawEnd(visuals.End, style.EndArrowhead());
        if (visuals.Body) DrawBorder({.path = &*visuals.Body}, *border, style, width, height, opacity, clipForPosition);
    }
}

void DrawingSession::DrawRectBorders(const VazStyle& style, const gfx::SKRect& rect, float width, float height,
                                     float opacity) {
    DrawBorders({.rect = &rect}, style, width, height, opacity, true);
}

void DrawingSession::DrawRectBorders(const gfx::SKRoundRect& roundRect, const VazStyle& style, float width,
                                     float height, float opacity) {
    DrawBorders({.roundRect = &roundRect}, style, width, height, opacity, true);
}

void DrawingSession::DrawPathBorders(const gfx::SKPath& path, const VazStyle& style, float opacity, float width,
                                     float height) {
    DrawBorders({.path = &path}, style, width, height, opacity, true);
}

void DrawingSession::DrawVazPathBorders(const Ostrel::Paths::VazPath& path, const VazStyle& style, float opacity,
                                        float width, float height) {
    const auto skPath = path.SkPath(); // builds the line-end visuals too
    if (const auto& visuals = path.NozzleVisuals()) {
        DrawBorderVisuals(*visuals, style, path.IsClosed(), width, height);
        return;
    }
    // An open path always gets a centred border.
    if (skPath) DrawBorders({.path = skPath.get()}, style, width, height, opacity, path.IsClosed());
}

void DrawingSession::DrawMultiPathBorders(Vaz::Paths::MultiPath& multiPath, const VazStyle& style, bool plainBorders,
                                          float width, float height) {
    const auto& combined = multiPath.Combined();
    const auto* visuals = plainBorders ? nullptr : &multiPath.NozzlesVisuals();
    if (!visuals || !*visuals || (*visuals)->empty()) {
        if (combined)
            DrawBorders({.path = &combined->SkPath()}, style, width, height, style.Opacity(), combined->IsClosed());
        return;
    }
    const bool clip = combined && combined->IsClosed();
    for (const auto& triple : **visuals) DrawBorderVisuals(triple, style, clip, width, height);
}

void DrawingSession::DrawInnerShadows(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint,
                                      const Vaz::RenderContext& context) {
    InnerShadowRendering::Draw(layer, canvas, paint, context.Zoom);
}

} // namespace Ostrel::Rendering
