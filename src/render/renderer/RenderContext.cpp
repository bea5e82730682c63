#include "render/renderer/RenderContext.h"

#include <cmath>

#include "gfx/SKBlendMode.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKColorFilter.h"
#include "gfx/SKImageFilter.h"
#include "gfx/SKPaint.h"
#include "model/FrameLayer.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/LayerFlags.h"
#include "model/NodeRenderingExtensions.h"
#include "model/RenderConfig.h"
#include "model/StyledLayer.h"
#include "model/TextLayer.h"
#include "render/drawing/DrawingSession.h"
#include "render/drawing/ShadowRendering.h"
#include "render/renderer/BlurEffectCache.h"
#include "render/renderer/RenderCachePool.h"
#include "render/renderer/RenderExtensions.h"
#include "render/renderer/RenderTarget.h"
#include "style/SkiaBlendingModeExtensions.h"
#include "style/VazBlurEffect.h"
#include "style/VazFill.h"
#include "style/VazStyle.h"

namespace Ostrel::Rendering {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct FrameStopwatch {
    RenderContext::Clock Clock;
    SteadyClock::time_point Start{};
    bool Running = false;

    SteadyClock::time_point Now() const { return Clock ? Clock() : SteadyClock::now(); }
};

FrameStopwatch& Stopwatch() {
    static FrameStopwatch stopwatch;
    return stopwatch;
}

const VazStyle* StyleOf(const Vaz::Layer& layer) {
    const auto* styled = dynamic_cast<const Vaz::StyledLayer*>(&layer);
    return styled ? &styled->Style() : nullptr;
}

bool IsTextBeingEdited(const Vaz::Layer& layer) {
    const auto* text = dynamic_cast<const Vaz::TextLayer*>(&layer);
    return text && text->IsTextEditing();
}

bool IsShapeGroup(const Vaz::Layer& layer) { return layer.Kind() == Vaz::LayerKind::ShapeGroup; }

bool IsTinted(const Vaz::Layer& layer) {
    return dynamic_cast<const Vaz::GroupLayer*>(&layer) != nullptr || layer.Kind() == Vaz::LayerKind::Instance;
}

// The layer slots of node caches.
constexpr int PreviewCache = 0;
constexpr int DetailCache = 1;
constexpr int FullCache = 2;

constexpr float MaxCacheZoom = 4;

RenderPoolCacheRenderTarget* CacheIn(const Vaz::Layer& layer, int slot) {
    auto* held = dynamic_cast<NodeCacheSlot*>(layer.RenderCache(slot));
    return held && !held->Cache().IsDropped() ? &held->Cache() : nullptr;
}

void Keep(Vaz::Layer& layer, int slot, std::shared_ptr<RenderPoolCacheRenderTarget> cache) {
    if (cache) layer.SetRenderCache(slot, std::make_unique<NodeCacheSlot>(std::move(cache)));
}

bool EffectsCacheReady(const Vaz::Layer& layer) { return layer.HasLayoutFlag(Vaz::LayoutFlags::EffectsCacheReady); }

std::uint8_t AlphaOf(float opacity) {
    const float alpha = std::nearbyint(opacity * 255.0f);
    return static_cast<std::uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

} // namespace

RenderContext::RenderContext(IRenderTarget& target, std::vector<std::shared_ptr<Vaz::Layer>>* deferred,
                             std::vector<Vaz::Layer*>* drawnFrames, std::optional<gfx::SKRect> screenRect)
    : m_target(target), m_deferred(deferred), m_drawnFrames(drawnFrames), m_screenRect(screenRect) {
    const ViewPort& viewport = target.ViewPort();
    m_zoom = viewport.Zoom();
    m_modelContext.Zoom = m_zoom;
    m_modelContext.ViewMatrix = viewport.Matrix();
    m_modelContext.ViewOffset = gfx::SKPoint(viewport.Matrix().transX, viewport.Matrix().transY);
    m_modelContext.ViewScale = m_zoom;
    m_modelContext.DisplayScale = viewport.Scale();
    m_collectsFrames = target.IsMainTarget();
    if (const auto cleared = Vaz::RenderConfig::LastFrameCacheClear())
        m_recentlyCleared = std::chrono::system_clock::now() - *cleared < std::chrono::seconds(1);
    switch (viewport.RenderMode()) {
        case RenderMode::Normal:
            m_cacheMultiplier = m_zoom > 0.05f ? 1 : 0.5f;
            m_complexCacheMultiplier = 1;
            break;
        case RenderMode::Navigation:
            m_cacheMultiplier = m_zoom > 0.05f ? 1 : 0.5f;
            m_complexCacheMultiplier = 0.75f;
            break;
        default:
            m_cacheMultiplier = m_zoom > 0.1f ? 1 : 0.5f;
            m_complexCacheMultiplier = m_zoom < 0.1f ? 1 : 5;
            break;
    }
}

void RenderContext::RestartStopwatch() {
    auto& stopwatch = Stopwatch();
    stopwatch.Start = stopwatch.Now();
    stopwatch.Running = true;
}

void RenderContext::SetClock(Clock clock) { Stopwatch().Clock = std::move(clock); }

bool RenderContext::ExceedsTimeLimit() {
    if (m_timeExceeded) return true;
    auto& stopwatch = Stopwatch();
    if (!stopwatch.Running) return false;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(stopwatch.Now() - stopwatch.Start);
    if (elapsed.count() > Vaz::RenderConfig::FrameTimeLimitMs()) {
        stopwatch.Running = false;
        m_timeExceeded = true;
        return true;
    }
    return false;
}

bool RenderContext::ShouldCancelRender() {
    if (!m_canCancel || !Vaz::RenderConfig::IsComplexNodeCacheEnabled()) return false;
    if (!m_isRenderRequired || !m_isRenderRequired()) return false;
    if (m_target.ViewPort().RenderMode() != RenderMode::Navigation && !m_cacheRendered) return false;
    if (m_zoom > 1.0f) return false;
    return ExceedsTimeLimit();
}

void RenderContext::RenderLayersRecursive(Vaz::Layer& layer, bool topLevel) {
    if (!layer.IsVisible() || layer.SkipRender()) return;
    const gfx::SKRect external = layer.BoundsExternal();
    if (external.Width() == 0 || external.Height() == 0) return;
    if (m_screenRect && !Vaz::NodeRenderingExtensions::IsOnScreen(layer, *m_screenRect)) return;
    if (layer.Kind() == Vaz::LayerKind::Hotspot) {
        if (m_deferred) m_deferred->push_back(std::static_pointer_cast<Vaz::Layer>(layer.shared_from_this()));
        return;
    }
    if (m_collectsFrames && m_drawnFrames && dynamic_cast<Vaz::FrameLayer*>(&layer)) m_drawnFrames->push_back(&layer);
    if (m_isCancelled) {
        // Later top-level layers show what their caches hold.
        if (topLevel && !TryDrawCache(layer)) {
            if (auto* preview = CacheIn(layer, PreviewCache)) DrawSingleNodeCache(layer, *preview);
        }
        return;
    }
    if (topLevel && ShouldCancelRender()) {
        m_isCancelled = true;
        return;
    }
    if (ProcessCache(layer, topLevel)) {
        if (topLevel) ++m_topLevelFromCache;
        return;
    }
    if (topLevel) ++m_topLevelDrawn;

    gfx::SKCanvas& canvas = *m_target.Canvas();
    const int save0 = TryPushLayer(layer);

    if (!RenderLayer(layer) && !IsShapeGroup(layer)) RenderChildLayers(layer);

    if (save0 > 0) canvas.RestoreToCount(save0);
}

void RenderContext::DrawPendingMask(Vaz::Layer& mask) {
    gfx::SKPaint& fill = m_target.Paint().Fill();
    fill.SetBlendMode(gfx::SKBlendMode::DstIn);
    // The mask is composited with DstIn through a layer of its own, so its whole drawing masks what lies below.
    gfx::SKPaint layerPaint;
    layerPaint.SetBlendMode(gfx::SKBlendMode::DstIn);
    if (mask.MaskType() == Vaz::MaskType::Luminance) layerPaint.SetColorFilter(gfx::SKColorFilter::CreateLumaColor());
    fill.SetBlendMode(gfx::SKBlendMode::SrcOver);
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const int save = canvas.SaveLayer(layerPaint);
    RenderLayersRecursive(mask);
    canvas.RestoreToCount(save);
}

void RenderContext::RenderChildLayers(Vaz::Layer& layer) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const int saveA = canvas.SaveCount();
    if (layer.HasLayerFlag(Vaz::LayerFlags::ClipContent)) ClipBounds(layer);
    const auto oldTint = TryApplyTint(layer);
    const int saveB = canvas.SaveCount();

    auto& children = layer.Layers();
    std::shared_ptr<Vaz::Layer> pending;
    for (int i = 0; i < children.Count(); ++i) {
        std::shared_ptr<Vaz::Layer> child = children.At(i);
        if (child->IgnoreMask() || child->IsMask()) {
            if (pending) {
                DrawPendingMask(*pending);
                if (canvas.SaveCount() > saveB) canvas.RestoreToCount(saveB);
                pending.reset();
            } else if (canvas.SaveCount() > saveB) {
                canvas.RestoreToCount(saveB);
            }
            if (child->IsMask() && child->MaskType() != Vaz::MaskType::Vector)
                pending = child;
            else
                RenderLayersRecursive(*child);
            if (child->IsMask()) {
                ApplyMask(*child);
                TryApplyMaskOpacity(*child);
                TryApplyMaskBitmap(*child);
            }
            continue;
        }
        RenderLayersRecursive(*child);
    }
    m_target.SetTintColor(oldTint);
    if (pending) DrawPendingMask(*pending);
    if (canvas.SaveCount() > saveA) canvas.RestoreToCount(saveA);

    const gfx::SKMatrix transform = layer.RenderTransform().ToSKMatrix();
    DrawingSession& session = m_target.Session(&transform);
    session.SetDrawEffects(!layer.TransformOverride());
    layer.PostDraw(canvas, m_target.Paint(), session, m_modelContext);
    session.Close();
}

bool RenderContext::RenderLayer(Vaz::Layer& layer) {
    RenderEffectsCache(layer);
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const bool drawEffects = !layer.TransformOverride();
    auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer);
    if (styled && drawEffects && !IsTextBeingEdited(layer)) {
        // A blurred image stands in for the layer and its children.
        if (auto* blur = dynamic_cast<BlurEffectCache*>(styled->EffectsCache()))
            if (blur->Draw(canvas, layer, m_target) && blur->Type() != BlurType::Background) return true;
    }
    const gfx::SKMatrix transform = layer.RenderTransform().ToSKMatrix();
    DrawingSession& session = m_target.Session(&transform);
    session.SetDrawEffects(drawEffects);
    struct CloseSession {
        DrawingSession& Session;
        ~CloseSession() { Session.Close(); }
    } closeSession{session};
    if (styled && (session.DrawEffects() || m_target.EffectType() == VazEffectType::Blur))
        ShadowRendering::Draw(canvas, m_target.Paint(), session.DrawEffects(), layer, m_zoom);
    layer.Draw(canvas, m_target.Paint(), session, m_modelContext);
    return false;
}

std::unique_ptr<NodeRasterCache> RenderContext::RenderIntermediateCacheForEffects(Vaz::Layer& layer, int maxSide,
                                                                                  VazEffectType effect, bool isGpu) {
    (void)isGpu; // every surface here is a raster one
    const gfx::SKRect area =
        effect == VazEffectType::Blur ? BlurEffectCache::DrawingCacheBounds(layer) : layer.BoundsOutlined();
    if (!(area.Width() > 0) || !(area.Height() > 0)) return nullptr;
    CacheRenderTarget target(maxSide, area.Width(), area.Height(), 1);
    if (!target.Surface()) return nullptr;
    target.SetEffectType(effect);
    ViewPort& viewport = target.ViewPort();
    viewport.SetVuruZoom(true);
    viewport.SetZoom(gfx::SKPoint(0, 0), false, viewport.Width() / area.Width(), viewport.Height() / area.Height());
    viewport.SetPan(area.left * viewport.Matrix().scaleX, area.top * viewport.Matrix().scaleY);
    target.Canvas()->SetMatrix(viewport.Matrix());
    RenderContext context(target, nullptr, nullptr, std::nullopt);
    if (!context.RenderLayer(layer) && !IsShapeGroup(layer)) context.RenderChildLayers(layer);
    auto result = std::make_unique<NodeRasterCache>();
    result->Image = target.Snapshot();
    result->Width = area.Width();
    result->Height = area.Height();
    return result;
}

int RenderContext::PushLayer(gfx::SKBlendMode blend, float opacity, const gfx::SKRect& rect) {
    gfx::SKPaint& fill = m_target.Paint().Fill();
    fill.SetColor(gfx::SKColor(0xFFFFFFFFu).WithAlpha(AlphaOf(opacity)));
    fill.SetBlendMode(blend);
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const int save = canvas.SaveCount();
    canvas.SaveLayer(rect, &fill);
    fill.SetColor(gfx::SKColor(0xFFFFFFFFu));
    fill.SetBlendMode(gfx::SKBlendMode::SrcOver);
    return save;
}

int RenderContext::TryPushLayer(Vaz::Layer& layer) {
    if (!Vaz::RenderConfig::IsBlendingEnabled() || m_target.EffectType()) return -1;
    const VazStyle* style = StyleOf(layer);
    if (!style) return -1;
    const gfx::SKRect bounds = layer.BoundsExternal();
    const auto tint = IsTinted(layer) ? style->Tint() : nullptr;
    if (tint && tint->IsVisible()) {
        const float opacity = static_cast<float>(tint->Color().Alpha()) / 255.0f * style->Opacity();
        if (opacity >= 1) return -1;
        return PushLayer(SkiaBlendingModeExtensions::ToSKBlendMode(style->BlendMode()), opacity, bounds);
    }
    if (style->BlendMode() == BlendingMode::Normal) {
        if (layer.Layers().Count() == 0 || IsShapeGroup(layer)) return -1;
        if (std::fabs(style->Opacity() - 1) <= 0.0001f) return -1;
        return PushLayer(gfx::SKBlendMode::SrcOver, style->Opacity(), bounds);
    }
    return PushLayer(SkiaBlendingModeExtensions::ToSKBlendMode(style->BlendMode()), style->Opacity(), bounds);
}

std::optional<gfx::SKColor> RenderContext::TryApplyTint(Vaz::Layer& layer) {
    const auto previous = m_target.TintColor();
    const VazStyle* style = StyleOf(layer);
    if (!style || !IsTinted(layer) || previous) return previous;
    const auto tint = style->Tint();
    if (!tint || !tint->IsVisible()) return previous;
    gfx::SKColor color = tint->Color();
    if (color.Alpha() != 0) color = color.WithAlpha(255);
    m_target.SetTintColor(color);
    return previous;
}

void RenderContext::TryApplyMaskOpacity(Vaz::Layer& mask) {
    if (!Vaz::RenderConfig::IsBlendingEnabled() || m_target.EffectType()) return;
    const VazStyle* style = StyleOf(mask);
    if (!style || std::fabs(style->Opacity() - 1) < 0.0001f) return;
    PushLayer(SkiaBlendingModeExtensions::ToSKBlendMode(style->BlendMode()), style->Opacity(), mask.BoundsExternal());
}

void RenderContext::TryApplyMaskBitmap(Vaz::Layer& mask) {
    if (m_target.EffectType() || mask.MaskType() == Vaz::MaskType::Vector) return;
    PushLayer(gfx::SKBlendMode::SrcOver, 1, mask.BoundsExternal());
}

void RenderContext::ApplyMask(Vaz::Layer& mask) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    canvas.Save();
    const gfx::SKMatrix remembered = canvas.TotalMatrix();
    canvas.Concat(mask.RenderTransform().ToSKMatrix());
    mask.Clip(canvas, gfx::SKClipOperation::Intersect);
    canvas.SetMatrix(remembered);
}

void RenderContext::ClipBounds(Vaz::Layer& layer) {
    gfx::SKCanvas& canvas = *m_target.Canvas();
    canvas.Save();
    const gfx::SKMatrix remembered = canvas.TotalMatrix();
    canvas.Concat(layer.RenderTransform().ToSKMatrix());
    layer.ClipBounds(canvas, gfx::SKClipOperation::Intersect);
    canvas.SetMatrix(remembered);
}

} // namespace Ostrel::Rendering

namespace Ostrel::Rendering {

// ---- Node caches

bool RenderContext::CanRenderCache(const Vaz::Layer& layer, float width, float height) const {
    if (m_target.ViewPort().RenderMode() == RenderMode::Export) return false;
    const gfx::SKRect external = layer.BoundsExternal();
    return external.Width() * m_zoom * m_cacheMultiplier < width &&
           external.Height() * m_zoom * m_cacheMultiplier < height;
}

float RenderContext::GetPixelsForNode(const Vaz::Layer& layer) {
    return layer.Width() * layer.Height() / static_cast<float>(std::max(1, layer.NodesCount()));
}

bool RenderContext::WillRenderCacheForSuperComplexNode(const Vaz::Layer& layer) const {
    if (m_target.ViewPort().RenderMode() == RenderMode::Export || m_recentlyCleared) return false;
    const float limit = static_cast<float>(Vaz::RenderConfig::MaxCachePixels());
    return layer.Width() * m_zoom * m_complexCacheMultiplier < limit &&
           layer.Height() * m_zoom * m_complexCacheMultiplier < limit;
}

bool RenderContext::IsSuperComplexNode(const Vaz::Layer& layer) const {
    float threshold = 200;
    for (const Vaz::Layer* p = layer.ParentLayer(); p && p->Kind() != Vaz::LayerKind::Page; p = p->ParentLayer())
        if (CacheIn(*p, PreviewCache)) threshold = GetPixelsForNode(*p) / 3;
    if (GetPixelsForNode(layer) >= threshold || layer.NodesCount() <= 50) return false;
    const gfx::SKMatrix m = layer.RenderTransform().ToSKMatrix();
    if (std::atan2(m.skewY, m.scaleX) != 0) return false;
    return WillRenderCacheForSuperComplexNode(layer);
}

bool RenderContext::ProcessCache(Vaz::Layer& layer, bool topLevel) {
    if (!Vaz::RenderConfig::IsComplexNodeCacheEnabled() || !m_canCancel || m_zoom > MaxCacheZoom) return false;
    auto& pool = RenderCachePool::Instance();
    if (!m_recentlyCleared && layer.NodesCount() > 4 && !CacheIn(layer, PreviewCache)) {
        if (!EffectsCacheReady(layer)) RenderEffectsCache(layer);
        if (EffectsCacheReady(layer) || !dynamic_cast<Vaz::StyledLayer*>(&layer) ||
            !Vaz::RenderConfig::IsEffectsEnabled()) {
            if (topLevel && pool.CanRent()) {
                Keep(layer, PreviewCache, RenderNodeCache(layer, false, false));
                if (layer.NodesCount() >= 26) Keep(layer, DetailCache, RenderNodeCache(layer, true, false));
                m_cacheRendered = true;
            } else if (!topLevel && IsSuperComplexNode(layer) && pool.CanRent()) {
                Keep(layer, PreviewCache, RenderNodeCache(layer, true, false));
                m_cacheRendered = true;
            }
        }
    }
    if (m_resumesPage) {
        if (TryDrawCache(layer)) return true;
        if (auto* preview = CacheIn(layer, PreviewCache)) {
            DrawSingleNodeCache(layer, *preview);
            return true;
        }
    }
    if (TryDrawCache(layer)) return true;
    if (topLevel && !CacheIn(layer, FullCache) && layer.NodesCount() > 200 && !ShouldCancelRender() &&
        !m_recentlyCleared && (m_resumesPage || CanRenderCache(layer, layer.Width(), layer.Height())) &&
        pool.CanRent()) {
        auto full = RenderNodeCache(layer, false, true);
        if (!full) return false;
        m_cacheRendered = true;
        Keep(layer, FullCache, full);
        DrawSingleNodeCache(layer, *full);
        return true;
    }
    return false;
}

bool RenderContext::TryDrawCache(Vaz::Layer& layer) {
    for (int slot : {PreviewCache, DetailCache, FullCache}) {
        auto* cache = CacheIn(layer, slot);
        if (!cache || !cache->Surface()) continue;
        if (!CanRenderCache(layer, static_cast<float>(cache->PixelWidth()), static_cast<float>(cache->PixelHeight())))
            continue;
        DrawSingleNodeCache(layer, *cache);
        return true;
    }
    return false;
}

void RenderContext::DrawSingleNodeCache(Vaz::Layer& layer, RenderPoolCacheRenderTarget& cache) {
    gfx::SKPaint& fill = m_target.Paint().Fill();
    fill.SetFilterQuality(gfx::SKFilterQuality::None);
    fill.SetIsAntialias(false);
    DrawNodeCache(layer, cache);
    fill.SetIsAntialias(Vaz::RenderConfig::IsAntialiasEnabled());
    fill.SetFilterQuality(Vaz::RenderConfig::BitmapQuality());
}

void RenderContext::DrawNodeCache(Vaz::Layer& layer, RenderPoolCacheRenderTarget& cache) {
    gfx::SKSurface* surface = cache.Surface();
    if (!surface) return;
    gfx::SKPaint& fill = m_target.Paint().Fill();
    if (const VazStyle* style = StyleOf(layer)) {
        fill.SetColor(gfx::SKColor(0, 0, 0, AlphaOf(style->Opacity())));
        fill.SetBlendMode(SkiaBlendingModeExtensions::ToSKBlendMode(style->BlendMode()));
    } else {
        fill.SetColor(gfx::SKColor(0xFF000000u));
    }
    // The cache holds the external bounds in document space; a pure move keeps it valid, so it is placed at
    // where those bounds are now.
    const gfx::SKRect external = layer.BoundsExternal();
    const gfx::SKPoint zoom = cache.ViewPort().PerfectZoom();
    gfx::SKCanvas& canvas = *m_target.Canvas();
    canvas.Save();
    canvas.Translate(external.left, external.top);
    canvas.Scale(1 / zoom.x, 1 / zoom.y);
    canvas.DrawSurface(*surface, 0, 0, &fill);
    canvas.Restore();
    fill.SetBlendMode(gfx::SKBlendMode::SrcOver);
    fill.SetColor(gfx::SKColor(0xFF000000u));
}

std::shared_ptr<RenderPoolCacheRenderTarget> RenderContext::RenderNodeCache(Vaz::Layer& layer, bool half, bool full) {
    const gfx::SKRect external = layer.BoundsExternal();
    if (!(external.Width() > 0) || !(external.Height() > 0)) return nullptr;
    auto& pool = RenderCachePool::Instance();
    auto cache = pool.Rent(m_pageId, layer, half, full, external.Width(), external.Height());
    if (!cache->Surface()) {
        pool.Return(cache);
        return nullptr;
    }
    const gfx::SKRect bounds = layer.Bounds();
    cache->SetOriginOffset(gfx::SKPoint(bounds.left - external.left, bounds.top - external.top));
    ViewPort& viewport = cache->ViewPort();
    viewport.SetVuruZoom(true);
    const float zoomX = viewport.Width() / external.Width(), zoomY = viewport.Height() / external.Height();
    viewport.SetZoom(gfx::SKPoint(0, 0), false, zoomX, zoomY);
    viewport.SetPan(external.left * viewport.Matrix().scaleX, external.top * viewport.Matrix().scaleY);
    cache->Canvas()->SetMatrix(viewport.Matrix());
    RenderContext context(*cache, nullptr, nullptr, std::nullopt);
    if (!context.RenderLayer(layer) && !IsShapeGroup(layer)) context.RenderChildLayers(layer);
    return cache;
}

void RenderContext::RenderEffectsCache(Vaz::Layer& layer) {
    if (!Vaz::RenderConfig::IsEffectsEnabled()) return;
    auto* styled = dynamic_cast<Vaz::StyledLayer*>(&layer);
    if (!styled || IsTextBeingEdited(layer) || EffectsCacheReady(layer) || layer.InsideShapeGroup()) return;
    const bool forEffect = m_target.EffectType().has_value();
    if (!forEffect && styled->Style().HasVisibleBlur()) {
        if (auto* old = styled->EffectsCache()) old->Dispose();
        styled->SetEffectsCache(nullptr);
        auto render = [this](Vaz::Layer& l, int maxSide, VazEffectType effect, bool isGpu) {
            return RenderIntermediateCacheForEffects(l, maxSide, effect, isGpu);
        };
        styled->SetEffectsCache(
            std::make_unique<BlurEffectCache>(styled->Style().Blur(), render, layer, m_target.IsGpu()));
    }
    styled->SetLayoutFlag(Vaz::LayoutFlags::EffectsCacheReady, !forEffect);
}

void RenderContext::RenderFullCache(const gfx::SKRect& frameRect, Vaz::Layer& page, bool skipInsideFrame) {
    const gfx::SKRect visible = m_target.ViewPort().VisibleArea();
    auto& children = page.Layers();
    for (int i = 0; i < children.Count(); ++i) {
        std::shared_ptr<Vaz::Layer> child = children.At(i);
        if (!child->IsVisible() || child->SkipRender()) continue;
        const gfx::SKRect external = child->BoundsExternal();
        if (!Vaz::NodeRenderingExtensions::IsOnScreen(*child, visible)) continue;
        if (skipInsideFrame && external.left >= frameRect.left && external.top >= frameRect.top &&
            external.right <= frameRect.right && external.bottom <= frameRect.bottom)
            continue;
        auto sharp = [&](RenderPoolCacheRenderTarget* cache) {
            return cache && CanRenderCache(*child, float(cache->PixelWidth()), float(cache->PixelHeight()));
        };
        auto* preview = CacheIn(*child, PreviewCache);
        auto* detail = CacheIn(*child, DetailCache);
        auto* fullCache = CacheIn(*child, FullCache);
        RenderPoolCacheRenderTarget* chosen = nullptr;
        if (fullCache && !sharp(detail) && !sharp(preview))
            chosen = fullCache;
        else if (detail && !sharp(preview))
            chosen = detail;
        else
            chosen = preview ? preview : detail ? detail : fullCache;
        if (chosen) DrawSingleNodeCache(*child, *chosen);
    }
}

} // namespace Ostrel::Rendering
