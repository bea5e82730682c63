#include "render/drawing/ShadowRendering.h"

#include <cmath>

#include "gfx/SKCanvas.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKPaint.h"
#include "gfx/SKPath.h"
#include "gfx/SKShader.h"
#include "model/GroupLayer.h"
#include "model/Paint.h"
#include "model/RenderConfig.h"
#include "model/StyledLayer.h"
#include "render/renderer/RenderExtensions.h"
#include "style/SkColorExtensions.h"
#include "style/VazFill.h"
#include "style/VazShadowEffect.h"
#include "style/VazStyle.h"

namespace Ostrel::Rendering {

namespace {

// The layer's own transform (its place in the parent), undone to reach the space its outline lives in.
gfx::SKMatrix InverseOwnTransform(const Vaz::Layer& layer) {
    const Maths::Matrix own = layer.TransformOverride() ? *layer.TransformOverride() : layer.Transform();
    gfx::SKMatrix inverse;
    if (!own.ToSKMatrix().TryInvert(inverse)) return gfx::SKMatrix();
    return inverse;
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

} // namespace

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
    const gfx::SKPath outline = layer.CombinedWithBorders().SkPath();
    const gfx::SKRect bounds = outline.TightBounds();
    for (const auto& shadow : shadows) {
        if (!shadow || IsSkipped(*shadow, zoom)) continue;
        const float sigma = RenderExtensions::ConvertRadiusToSigma(shadow->Radius());
        const float s = SpreadOf(layer, *shadow);
        if (sigma > 0.1f) stroke.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma, sigma));
        stroke.SetColor(SkColorExtensions::MultiplyAlpha(shadow->Color(), style.Opacity()));
        stroke.SetStyle(gfx::SKPaintStyle::StrokeAndFill);
        stroke.SetStrokeWidth(2 * s > 0 ? 2 * s : 0);
        canvas.Save();
        if (clipOut) layer.Clip(canvas, gfx::SKClipOperation::Difference);
        canvas.Concat(InverseOwnTransform(layer));
        const Vector2 offset = shadow->Offset();
        canvas.Translate(offset.X, offset.Y);
        if (s < 0) {
            // A negative spread shrinks the outline about its centre.
            const float sx = ScaleFor(s, bounds.Width()), sy = ScaleFor(s, bounds.Height());
            canvas.Scale(sx, sy, bounds.MidX(), bounds.MidY());
        }
        canvas.DrawPath(outline, stroke);
        canvas.Restore();
        stroke.SetImageFilter(nullptr);
    }
    stroke.SetStyle(gfx::SKPaintStyle::Stroke);
    stroke.SetStrokeWidth(1);
}

void InnerShadowRendering::Draw(Vaz::Layer& layer, gfx::SKCanvas& canvas, Vaz::Paint& paint, float zoom) {
    auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer);
    if (!styled) return;
    const VazStyle& style = styled->Style();
    const auto shadows = style.InnerShadows();
    if (shadows.empty()) return;
    gfx::SKPaint& stroke = paint.Stroke();
    const gfx::SKPath outline = layer.CombinedWithBorders().SkPath();
    const gfx::SKRect bounds = outline.TightBounds();
    for (const auto& shadow : shadows) {
        if (!shadow || ShadowRendering::IsSkipped(*shadow, zoom)) continue;
        const float sigma = RenderExtensions::ConvertRadiusToSigma(shadow->Radius());
        const float s = SpreadOf(layer, *shadow);
        const gfx::SKColor c = SkColorExtensions::MultiplyAlpha(shadow->Color(), style.Opacity());
        stroke.SetColor(c);
        stroke.SetStyle(gfx::SKPaintStyle::StrokeAndFill);
        stroke.SetStrokeWidth(0);
        canvas.Save();
        layer.Clip(canvas, gfx::SKClipOperation::Intersect);
        const float sx = ScaleFor(-s, bounds.Width()), sy = ScaleFor(-s, bounds.Height());
        if (!(sx > 0) || !(sy > 0)) {
            // The spread swallows the shape: all of it takes the shadow colour.
            canvas.DrawRect(gfx::SKRect(0, 0, layer.Width(), layer.Height()), stroke);
        } else {
            if (sigma > 0.1f)
                stroke.SetImageFilter(
                    gfx::SKImageFilter::CreateBlur(sigma / sx, sigma / sy, gfx::SKShaderTileMode::Decal));
            canvas.Concat(InverseOwnTransform(layer));
            gfx::SKPaint layerPaint;
            canvas.SaveLayer(layerPaint);
            canvas.DrawColor(c, gfx::SKBlendMode::Src);
            stroke.SetColor(c.WithAlpha(255));
            const Vector2 offset = shadow->Offset();
            canvas.Translate(offset.X, offset.Y);
            canvas.Scale(sx, sy, bounds.MidX(), bounds.MidY());
            stroke.SetBlendMode(gfx::SKBlendMode::DstOut);
            canvas.DrawPath(outline, stroke);
            stroke.SetBlendMode(gfx::SKBlendMode::SrcOver);
            canvas.Restore();
            stroke.SetImageFilter(nullptr);
        }
        canvas.Restore();
    }
    stroke.SetStyle(gfx::SKPaintStyle::Stroke);
    stroke.SetStrokeWidth(1);
}

} // namespace Ostrel::Rendering
