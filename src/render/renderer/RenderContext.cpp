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
#include "render/drawing/DrawingSession.h"
#include "render/drawing/ShadowRendering.h"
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

bool IsShapeGroup(const Vaz::Layer& layer) { return layer.Kind() == Vaz::LayerKind::ShapeGroup; }

bool IsTinted(const Vaz::Layer& layer) {
    return dynamic_cast<const Vaz::GroupLayer*>(&layer) != nullptr || layer.Kind() == Vaz::LayerKind::Instance;
}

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
    if (m_isCancelled) return;
    if (topLevel && ShouldCancelRender()) {
        m_isCancelled = true;
        return;
    }
    if (topLevel) ++m_topLevelDrawn;

    gfx::SKCanvas& canvas = *m_target.Canvas();
    const int save0 = TryPushLayer(layer);

    // A layer blur covers the layer and everything it holds.
    int blurSave = -1;
    const VazStyle* style = StyleOf(layer);
    if (style && style->HasVisibleBlur() && style->Blur().Type() != BlurType::Background &&
        Vaz::RenderConfig::IsEffectsEnabled() && !m_target.EffectType()) {
        const float sigma = RenderExtensions::ConvertRadiusToSigma(style->Blur().Radius());
        gfx::SKPaint blur;
        blur.SetImageFilter(gfx::SKImageFilter::CreateBlur(sigma, sigma, gfx::SKShaderTileMode::Decal));
        const float reach = 3 * sigma;
        gfx::SKRect grown(external.left - reach, external.top - reach, external.right + reach, external.bottom + reach);
        blurSave = canvas.Save();
        canvas.SaveLayer(grown, &blur);
    }

    if (!RenderLayer(layer) && !IsShapeGroup(layer)) RenderChildLayers(layer);

    if (blurSave > 0) canvas.RestoreToCount(blurSave);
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
    gfx::SKCanvas& canvas = *m_target.Canvas();
    const gfx::SKMatrix transform = layer.RenderTransform().ToSKMatrix();
    DrawingSession& session = m_target.Session(&transform);
    session.SetDrawEffects(!layer.TransformOverride());
    struct CloseSession {
        DrawingSession& Session;
        ~CloseSession() { Session.Close(); }
    } closeSession{session};
    if (StyleOf(layer) && (session.DrawEffects() || m_target.EffectType() == VazEffectType::Blur))
        ShadowRendering::Draw(canvas, m_target.Paint(), session.DrawEffects(), layer, m_zoom);
    layer.Draw(canvas, m_target.Paint(), session, m_modelContext);
    return false;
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
