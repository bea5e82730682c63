#include "render/drawing/ShadowRendering.h"

#include <cmath>

#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKPicture.h"
#include "gfx/SKShader.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/MultiPath.h"
#include "model/Paint.h"
#include "model/RectangleLayer.h"
#include "model/RenderConfig.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "render/drawing/DrawingSession.h"
#include "render/renderer/BlurPool.h"
#include "render/renderer/RenderExtensions.h"
#include "style/PatternPlacement.h"
#include "style/SkColorExtensions.h"
#include "style/VazFill.h"
#include "style/VazPattern.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"
#include "text/TextDrawing.h"

namespace Ostrel::Rendering {

namespace {

// The layer's own transform (its place in the parent), undone to reach the space its outline lives in.
gfx::SKMatrix InverseOwnTransform(const Vaz::Layer& layer) {
    const Maths::Matrix own = layer.TransformOverride() ? *layer.TransformOverride() : layer.Transform();
    gfx::SKMatrix inverse;
    if (!own.ToSKMatrix().TryInvert(inverse)) return gfx::SKMatrix();
    return inverse;
}

gfx::SKMatrix InvertOrIdentity(const gfx::SKMatrix& m) {
    gfx::SKMatrix inverse;
    return m.TryInvert(inverse) ? inverse : gfx::SKMatrix();
}

// Groups (and text) ignore a shadow's spread.
float SpreadOf(const Vaz::Layer& layer, const VazShadowEffect& shadow) {
    if (dynamic_cast<const Vaz::GroupLayer*>(&layer) || layer.Kind() == Vaz::LayerKind::Text) return 0;
    return shadow.Spread();
}

float ScaleFor(float spread, float side) {
    if (side <= 0) return 1;
    const float s = (2 * spread + side) / side;
    return s < 0 ? 0 : s;
}

// Where the text layer's outline is moved to follow the path layer it is drawn on.
gfx::SKPoint PathOffset(const Vaz::TextLayer& text, const Vaz::PathLayer& pathLayer) {
    const gfx::SKRect path = pathLayer.Bounds();
    const gfx::SKRect own = text.Bounds();
    const gfx::SKRect local = pathLayer.BoundsLocal();
    return {path.left - own.left - local.left, path.top - own.top - local.top};
}

// The colour filter that paints everything a shape covers in the shadow colour, keeping its alpha.
gfx::SKColorFilter::Ptr Recolour(gfx::SKColor c, gfx::SKBlendMode mode) {
    return gfx::SKColorFilter::CreateBlendMode(c.WithAlpha(255), mode);
}

// Puts the stroke paint's per-shadow filters back, on every way out of a shadow.
struct StrokeFilters {
    gfx::SKPaint& stroke;
    ~StrokeFilters() {
        stroke.SetColorFilter(nullptr);
        stroke.SetImageFilter(nullptr);
        stroke.SetBlendMode(gfx::SKBlendMode::SrcOver);
    }
};

// Restores the canvas to the level it had when the shadow began.
struct CanvasLevel {
    gfx::SKCanvas& canvas;
    int count = canvas.Save();
    ~CanvasLevel() { canvas.RestoreToCount(count); }
};

} // namespace

std::optional<ShadowRendering::PictureShape> ShadowRendering::PictureShapeOf(const Vaz::Layer& layer) {
    const auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
    if (!styled) return std::nullopt;
    const auto& fills = styled->Style().Fills();
    if (fills.size() != 1 || !fills[0] || !DrawingSession::IsPicture(*fills[0])) return std::nullopt;
    if (const auto* rect = dynamic_cast<const Vaz::RectangleLayer*>(&layer)) {
        if (rect->ChooseDrawing() == Vaz::RectangleLayer::Drawing::Path) return std::nullopt;
    } else if (const auto* box = dynamic_cast<const Vaz::BoxLayer*>(&layer)) {
        if (box->HasCornerRadius()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    const VazFill& fill = *fills[0];
    auto picture = DrawingSession::PictureOf(fill.Pattern());
    if (!picture) return std::nullopt;
    const float w = layer.Width(), h = layer.Height();
    const gfx::SKRect rect = PatternPlacement::GetRectForFillType(fill.Pattern(), w, h);
    return PictureShape{std::move(picture), rect,
                        PatternPlacement::ApplyPatternMatrix(fill, w, h, rect.left, rect.top).ToSKMatrix()};
}

namespace {} // namespace

bool ShadowRendering::IsSkipped(const VazShadowEffect& shadow, float zoom) {
    if (!shadow.IsVisible()) return true;
    const float sigma = RenderExtensions::ConvertRadiusToSigma(shadow.Radius());
    const Vector2 offset = shadow.Offset();
    return zoom * (sigma + std::fabs(offset.X) + std::fabs(offset.Y) + shadow.Spread()) < 0.5f;
}

bool ShadowRendering::WithoutFills(const Vaz::Layer& layer) {
    const auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
    if (!styled) return false;
    for (const auto& fill : styled->Style().Fills())
        if (fill && fill->IsVisible()) return false;
    return true;
}

void ShadowRendering::Draw(gfx::SKCanvas& canvas, Vaz::Paint& paint, bool drawEffects, Vaz::Layer& layer, float zoom) {
    auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer);
    if (!styled) return;
    const VazStyle& style = styled->Style();
    const auto shadows = style.Shadows();
    if (shadows.empty()) return;
    const bool clipOut = drawEffects && !WithoutFills(layer);
    gfx::SKPaint& stroke = paint.Stroke();
    auto* text = dynamic_cast<Vaz::TextLayer*>(&layer);
    const auto drawing = text ? text->TextDrawing() : nullptr;
    const auto pictureShape = drawing ? std::nullopt : PictureShapeOf(layer);
    const gfx::SKPath outline = layer.CombinedWithBorders().SkPath();
    const gfx::SKRect bounds = layer.CombinedPath().SkPath().TightBounds();
    for (const auto& shadow : shadows) {
        if (!shadow || IsSkipped(*shadow, zoom)) continue;
        StrokeFilters filters{stroke};
        const float sigma = RenderExtensions::ConvertRadiusToSigma(shadow->Radius());
        const float s = SpreadOf(layer, *shadow);
        const bool pooled = sigma > 0.1f;
        if (pooled) stroke.SetImageFilter(BlurPool::Get(sigma));
        const gfx::SKColor c = SkColorExtensions::MultiplyAlpha(shadow->Color(), style.Opacity());
        stroke.SetColor(c);
        stroke.SetStyle(gfx::SKPaintStyle::StrokeAndFill);
        stroke.SetStrokeWidth(2 * s > 0 ? 2 * s : 0);
        const Vector2 offset = shadow->Offset();
        {
            CanvasLevel level{canvas};
            if (drawing) {
                DrawTextShadow(canvas, stroke, *text, *drawing, c, offset, clipOut);
            } else if (pictureShape) {
                // Follows the picture's opaque pixels; the picture's own transparency shows the shadow.
                const float sx = ScaleFor(s, bounds.Width()), sy = ScaleFor(s, bounds.Height());
                if (sx != 1 || sy != 1) canvas.Scale(sx, sy);
                const float tx = (offset.X - s) / sx, ty = (offset.Y - s) / sy;
                if (tx != 0 || ty != 0) canvas.Translate(tx, ty);
                stroke.SetColorFilter(Recolour(c, gfx::SKBlendMode::SrcIn));
                canvas.SaveLayer(pictureShape->rect, &stroke);
                canvas.Concat(pictureShape->matrix);
                layer.Clip(canvas, gfx::SKClipOperation::Intersect);
                canvas.DrawImage(pictureShape->picture, pictureShape->rect);
            } else {
                if (clipOut) layer.Clip(canvas, gfx::SKClipOperation::Difference);
                canvas.Concat(InverseOwnTransform(layer));
                canvas.Translate(offset.X, offset.Y);
                if (s < 0) {
                    // A negative spread shrinks the outline about its centre.
                    const gfx::SKRect all = outline.TightBounds();
                    canvas.Scale(ScaleFor(s, all.Width()), ScaleFor(s, all.Height()), all.MidX(), all.MidY());
                }
                canvas.DrawPath(outline, stroke);
            }
        }
        if (pooled) BlurPool::Trim();
    }
    stroke.SetStyle(gfx::SKPaintStyle::Stroke);
    stroke.SetStrokeWidth(1);
}

void ShadowRendering::DrawTextShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke, Vaz::TextLayer& text,
                                     const Text::TextDrawing& drawing, gfx::SKColor c, Vector2 offset, bool clipOut) {
    const float width = 2 * text.Style().MaxStrokeThickness();
    stroke.SetStrokeWidth(width > 0 ? width : 0);
    if (clipOut) text.Clip(canvas, gfx::SKClipOperation::Difference);
    if (offset.X != 0 || offset.Y != 0) canvas.Translate(offset.X, offset.Y);
    // The glyphs take the shadow colour and keep their own alpha.
    stroke.SetColorFilter(Recolour(c, gfx::SKBlendMode::SrcIn));
    const auto outline = text.Outline();
    std::shared_ptr<Vaz::PathLayer> pathLayer;
    if (text.IsActuallyDrawnOnPath(&pathLayer)) {
        if (!outline || !outline->Combined()) return;
        const gfx::SKPoint d = PathOffset(text, *pathLayer);
        if (d.x != 0 || d.y != 0) canvas.Translate(d.x, d.y);
        canvas.DrawPath(outline->Combined()->SkPath(), stroke);
    } else if (width > 0 && outline && outline->Combined()) {
        canvas.DrawPath(outline->Combined()->SkPath(), stroke);
    } else if (drawing.Picture()) {
        // Drawn through an offscreen layer, so the blur, the recolouring and the colour's alpha all apply.
        canvas.DrawPicture(drawing.Picture()->Picture(), &stroke);
    }
}

void InnerShadowRendering::Draw(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint, float zoom) {
    auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer);
    if (!styled) return;
    const VazStyle& style = styled->Style();
    const auto shadows = style.InnerShadows();
    if (shadows.empty()) return;
    gfx::SKPaint& stroke = paint.Stroke();
    auto* text = dynamic_cast<Vaz::TextLayer*>(&layer);
    const auto drawing = text ? text->TextDrawing() : nullptr;
    const auto pictureShape = drawing ? std::nullopt : ShadowRendering::PictureShapeOf(layer);
    const gfx::SKPath outline = layer.CombinedWithBorders().SkPath();
    const gfx::SKRect bounds = layer.CombinedPath().SkPath().TightBounds();
    const gfx::SKRect box(0, 0, layer.Width(), layer.Height());
    for (const auto& shadow : shadows) {
        if (!shadow || ShadowRendering::IsSkipped(*shadow, zoom)) continue;
        StrokeFilters filters{stroke};
        const float sigma = RenderExtensions::ConvertRadiusToSigma(shadow->Radius());
        const float s = SpreadOf(layer, *shadow);
        const gfx::SKColor c = SkColorExtensions::MultiplyAlpha(shadow->Color(), style.Opacity());
        const Vector2 offset = shadow->Offset();
        stroke.SetColor(c);
        stroke.SetStyle(gfx::SKPaintStyle::StrokeAndFill);
        stroke.SetStrokeWidth(0);
        CanvasLevel level{canvas};
        if (drawing) {
            const bool pooled = sigma > 0.1f;
            if (pooled) stroke.SetImageFilter(BlurPool::Get(sigma));
            layer.Clip(canvas, gfx::SKClipOperation::Intersect);
            DrawTextInnerShadow(canvas, stroke, *text, *drawing, *shadow, c);
            canvas.RestoreToCount(level.count);
            if (pooled) BlurPool::Trim();
            continue;
        }
        layer.Clip(canvas, gfx::SKClipOperation::Intersect);
        const float sx = ScaleFor(-s, bounds.Width()), sy = ScaleFor(-s, bounds.Height());
        if (!(sx > 0) || !(sy > 0)) {
            // The spread swallows the shape: all of it takes the shadow colour.
            canvas.DrawRect(box, stroke);
            continue;
        }
        if (pictureShape) {
            DrawPictureInnerShadow(canvas, stroke, *pictureShape, *shadow, c, sigma, s, sx, sy);
            continue;
        }
        if (sigma > 0.1f)
            stroke.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma / sx, sigma / sy, gfx::SKShaderTileMode::Decal));
        canvas.Concat(InverseOwnTransform(layer));
        gfx::SKPaint layerPaint;
        canvas.SaveLayer(layerPaint);
        canvas.DrawColor(c, gfx::SKBlendMode::Src);
        stroke.SetColor(c.WithAlpha(255));
        canvas.Translate(offset.X, offset.Y);
        const gfx::SKRect all = outline.TightBounds();
        canvas.Scale(ScaleFor(-s, all.Width()), ScaleFor(-s, all.Height()), all.MidX(), all.MidY());
        stroke.SetBlendMode(gfx::SKBlendMode::DstOut);
        canvas.DrawPath(outline, stroke);
    }
    stroke.SetStyle(gfx::SKPaintStyle::Stroke);
    stroke.SetStrokeWidth(1);
}

void InnerShadowRendering::DrawTextInnerShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke, Vaz::TextLayer& text,
                                               const Text::TextDrawing& drawing, const VazShadowEffect& shadow,
                                               gfx::SKColor c) {
    const Vector2 offset = shadow.Offset();
    std::shared_ptr<Vaz::PathLayer> pathLayer;
    if (!text.IsActuallyDrawnOnPath(&pathLayer)) {
        if (!drawing.Picture()) return;
        if (offset.X != 0 || offset.Y != 0) canvas.Translate(offset.X, offset.Y);
        // Everything but the moved glyphs takes the shadow colour; the clip keeps what falls inside the glyphs.
        // The layer spans the whole clip, not just the moved picture, so the band the glyphs leave is coloured.
        stroke.SetColorFilter(gfx::SKColorFilter::CreateBlendMode(c, gfx::SKBlendMode::SrcOut));
        stroke.SetColor(c.WithAlpha(255));
        canvas.SaveLayer(stroke);
        canvas.DrawPicture(drawing.Picture()->Picture());
        canvas.Restore();
        return;
    }
    const auto outline = text.Outline();
    if (!outline || !outline->Combined()) return;
    gfx::SKPaint layerPaint;
    canvas.SaveLayer(layerPaint);
    canvas.DrawColor(shadow.Color(), gfx::SKBlendMode::Src);
    stroke.SetColor(c.WithAlpha(255));
    const gfx::SKPoint d = PathOffset(text, *pathLayer);
    if (d.x != 0 || d.y != 0) canvas.Translate(d.x, d.y);
    if (offset.X != 0 || offset.Y != 0) canvas.Translate(offset.X, offset.Y);
    stroke.SetBlendMode(gfx::SKBlendMode::DstOut);
    canvas.DrawPath(outline->Combined()->SkPath(), stroke);
}

void InnerShadowRendering::DrawPictureInnerShadow(gfx::SKCanvas& canvas, gfx::SKPaint& stroke,
                                                  const ShadowRendering::PictureShape& shape,
                                                  const VazShadowEffect& shadow, gfx::SKColor c, float sigma, float s,
                                                  float sx, float sy) {
    // The shadow colour over the picture's box, less the moved (and blurred) picture, kept where the
    // picture itself is opaque.
    gfx::SKPaint layerPaint;
    canvas.Concat(shape.matrix);
    canvas.SaveLayer(shape.rect, &layerPaint);
    stroke.SetColor(c);
    stroke.SetStyle(gfx::SKPaintStyle::Fill);
    canvas.DrawRect(shape.rect, stroke);
    canvas.Save();
    canvas.Concat(InvertOrIdentity(shape.matrix));
    if (sx != 1 || sy != 1) canvas.Scale(sx, sy);
    const Vector2 offset = shadow.Offset();
    const float tx = (offset.X + s) / sx, ty = (offset.Y + s) / sy;
    if (tx != 0 || ty != 0) canvas.Translate(tx, ty);
    canvas.Concat(shape.matrix);
    gfx::SKPaint punch;
    punch.SetBlendMode(gfx::SKBlendMode::DstOut);
    if (sigma > 0.1f)
        punch.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma / sx, sigma / sy, gfx::SKShaderTileMode::Decal));
    canvas.SaveLayer(punch);
    canvas.DrawImage(shape.picture, shape.rect);
    canvas.Restore();
    canvas.Restore();
    gfx::SKPaint keep;
    keep.SetBlendMode(gfx::SKBlendMode::DstIn);
    keep.SetColor(gfx::SKColor(0, 0, 0, static_cast<std::uint8_t>(std::nearbyint(shadow.Opacity() * 255.0f))));
    canvas.DrawImage(shape.picture, shape.rect, &keep);
    canvas.Restore();
}

} // namespace Ostrel::Rendering
