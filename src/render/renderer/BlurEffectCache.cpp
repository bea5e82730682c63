#include "render/renderer/BlurEffectCache.h"

#include <algorithm>
#include <cmath>

#include "geometry/ColorFilterGenerator.h"
#include "geometry/VazMath.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImage.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "model/StyledLayer.h"
#include "platform/base/Exceptions.h"
#include "render/renderer/RenderCachePool.h"
#include "render/renderer/RenderExtensions.h"
#include "style/VazStyle.h"

namespace Ostrel::Rendering {

namespace {

// Blur sources and effect images stay within this many pixels on the longer side; they are scaled at draw time.
constexpr int MaxBlurSide = 1024;

gfx::SKRect Union(const gfx::SKRect& a, const gfx::SKRect& b) {
    return gfx::SKRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom));
}

} // namespace

BlurEffectCache::BlurEffectCache(const VazBlurEffect& blur, const RenderIntermediate& renderIntermediate,
                                 Vaz::Layer& layer, bool isGpu)
    : m_type(blur.Type()), m_radius(blur.Radius()), m_saturation(blur.Saturation()) {
    switch (m_type) {
        case BlurType::Gaussian:
        case BlurType::Motion:
        case BlurType::Zoom: RenderGaussianBlur(renderIntermediate, layer, isGpu); break;
        case BlurType::Background: break;
        default: throw InvalidOperationException("Unhandled blur type.");
    }
}

BlurEffectCache::~BlurEffectCache() { Dispose(); }

void BlurEffectCache::Dispose() {
    if (!m_target) return;
    auto target = std::move(m_target);
    // The pool lives on the render thread; a cache it already dropped is only let go.
    if (!target->IsDropped()) RenderCachePool::Instance().Return(target);
}

bool BlurEffectCache::HasImage() const { return m_target && !m_target->IsDropped() && m_target->Surface(); }

gfx::SKRect BlurEffectCache::DrawingCacheBounds(const Vaz::Layer& layer) {
    if (layer.HasLayerFlag(Vaz::LayerFlags::ClipContent)) return layer.BoundsExternal();
    gfx::SKRect area = layer.GetBoundingBox(Vaz::BoundsType::ExternalShadowsOnlyNoFlips);
    for (const auto& child : layer.Layers()) area = Union(area, child->BoundsExternal());
    return area;
}

void BlurEffectCache::RenderGaussianBlur(const RenderIntermediate& renderIntermediate, Vaz::Layer& layer, bool isGpu) {
    m_padding = m_radius * 1.5f;
    m_area = DrawingCacheBounds(layer);
    m_cacheWidth = static_cast<int>(std::ceil(m_area.Width() + 2 * m_padding));
    m_cacheHeight = static_cast<int>(std::ceil(m_area.Height() + 2 * m_padding));
    if (m_cacheWidth < 1 || m_cacheHeight < 1 || !renderIntermediate) return;
    auto source = renderIntermediate(layer, MaxBlurSide, VazEffectType::Blur, isGpu);
    if (!source || !source->Image) return;
    auto& pool = RenderCachePool::Instance();
    auto target =
        pool.RentForEffect(layer, MaxBlurSide, isGpu, VazEffectType::Blur, float(m_cacheWidth), float(m_cacheHeight));
    if (!target->Surface()) {
        pool.Return(target);
        return;
    }
    // The effect image maps the padded area onto its pixels.
    ViewPort& viewport = target->ViewPort();
    viewport.SetVuruZoom(true);
    const float zoomX = viewport.Width() / float(m_cacheWidth), zoomY = viewport.Height() / float(m_cacheHeight);
    viewport.SetZoom(gfx::SKPoint(0, 0), false, zoomX, zoomY);
    viewport.SetPan(0, 0);
    gfx::SKCanvas& canvas = *target->Canvas();
    canvas.SetMatrix(viewport.Matrix());
    // The source may be smaller than the layer (its side limit): scale it up, and the blur with it.
    const float imageWidth = static_cast<float>(source->Image->Width());
    const float t = imageWidth > 0 && m_area.Width() > imageWidth ? m_area.Width() / imageWidth : 1;
    const float sigma = RenderExtensions::ConvertRadiusToSigma(m_radius / t);
    canvas.Clear(gfx::SKColor(0));
    gfx::SKPaint paint;
    paint.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma, sigma, gfx::SKShaderTileMode::Decal));
    paint.SetFilterQuality(gfx::SKFilterQuality::Low);
    canvas.Translate(m_padding, m_padding);
    if (t != 1) canvas.Scale(t, t);
    canvas.DrawImage(source->Image, 0, 0, &paint);
    Dispose();
    m_target = std::move(target);
}

bool BlurEffectCache::Draw(gfx::SKCanvas& canvas, Vaz::Layer& layer, IRenderTarget& target) {
    if (m_type == BlurType::Background) {
        const auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
        if (styled && styled->Style().Opacity() != 0) DrawBackgroundBlur(canvas, layer, target);
        return false;
    }
    if (!HasImage()) return false;
    const gfx::SKPoint zoom = m_target->ViewPort().PerfectZoom();
    gfx::SKPaint paint;
    paint.SetColor(gfx::SKColor(0xFF000000u));
    canvas.Save();
    canvas.Translate(m_area.left - m_padding, m_area.top - m_padding);
    canvas.Scale(1 / zoom.x, 1 / zoom.y);
    canvas.DrawSurface(*m_target->Surface(), 0, 0, &paint);
    canvas.Restore();
    return true;
}

void BlurEffectCache::DrawBackgroundBlur(gfx::SKCanvas& canvas, Vaz::Layer& layer, IRenderTarget& target) {
    gfx::SKSurface* surface = target.Surface();
    if (!surface) return; // PDF pages have no pixels to blur
    canvas.Save();
    const gfx::SKMatrix documentMatrix = canvas.TotalMatrix();
    canvas.Concat(layer.RenderTransform().ToSKMatrix());
    layer.Clip(canvas, gfx::SKClipOperation::Intersect);
    canvas.SetMatrix(documentMatrix);
    const ViewPort& viewport = target.ViewPort();
    gfx::SKRect device = viewport.Matrix().MapRect(layer.BoundsOutlined());
    device.Offset(static_cast<float>(viewport.PixelRect().left), static_cast<float>(viewport.PixelRect().top));
    const gfx::SKRectI clip = canvas.DeviceClipBounds();
    device = gfx::SKRect::Intersect(
        device, gfx::SKRect(float(clip.left), float(clip.top), float(clip.right), float(clip.bottom)));
    canvas.ResetMatrix();
    const float sigma = RenderExtensions::ConvertRadiusToSigma(m_radius * viewport.Matrix().scaleX);
    gfx::SKPaint paint;
    if (m_saturation != 1)
        paint.SetColorFilter(Maths::ColorFilterGenerator::CreateColorFilter(
            0, 0, Maths::VazMath::NormalizeValueToSketchSlider(m_saturation, 0, 1, 2), 0));
    paint.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma, sigma, gfx::SKShaderTileMode::Clamp, nullptr, &device));
    // What is already drawn under the layer, blurred inside its outline.
    canvas.DrawImage(surface->Snapshot(), 0, 0, &paint);
    canvas.Restore();
}

} // namespace Ostrel::Rendering
