#include "render/renderer/Renderer.h"

#include <cmath>

#include "geometry/SkiaRectExtensions.h"
#include "gfx/SKCanvas.h"
#include "gfx/SKPaint.h"
#include "gfx/SKSurface.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "model/RenderConfig.h"
#include "render/ViewPort.h"
#include "render/drawing/ChequerScript.h"
#include "render/renderer/RenderCachePool.h"
#include "render/renderer/RenderContext.h"
#include "render/renderer/RenderTarget.h"

namespace Ostrel::Rendering {

namespace {

constexpr auto MinSaveInterval = std::chrono::milliseconds(500);
constexpr int MinLayersForFrameCopy = 20;
// A normal frame is assembled from the saved frame when that covers this much of the view.
constexpr float FrameCoverRatio = 0.95f;
// The largest side of the pixel preview's offscreen target.
constexpr int MaxPixelPreviewSide = 4096;

} // namespace

void RenderedFrame::Save(gfx::SKSurface& source, const ViewPort& viewport, RenderMode mode, const gfx::SKRect& rect) {
    if (!Vaz::RenderConfig::IsPreviousFrameCacheEnabled()) return;
    const auto now = std::chrono::steady_clock::now();
    if ((mode == RenderMode::Normal || mode == RenderMode::Navigation) && m_hasImage &&
        now - m_lastSave < MinSaveInterval)
        return;
    m_rect = rect;
    m_viewMatrix = viewport.Matrix();
    const int width = static_cast<int>(viewport.Width() + 0.5f), height = static_cast<int>(viewport.Height() + 0.5f);
    if (!m_surface || m_surface->Width() != width || m_surface->Height() != height) {
        m_surface = gfx::SKSurface::Create(width, height);
        if (!m_surface) return;
    }
    gfx::SKCanvas& canvas = *m_surface->Canvas();
    canvas.Clear(gfx::SKColor(0));
    gfx::SKPaint copy;
    copy.SetBlendMode(gfx::SKBlendMode::Src);
    canvas.DrawSurface(source, static_cast<float>(-viewport.PixelRect().left),
                       static_cast<float>(-viewport.PixelRect().top), &copy);
    m_hasImage = true;
    m_lastSave = now;
    m_savedMode = mode;
}

FrameOverlap RenderedFrame::GetState(const gfx::SKRect& r) const {
    if (!m_surface || !m_hasImage) return FrameOverlap::None;
    const gfx::SKRect& s = m_rect;
    if (r.left == s.left && r.top == s.top && r.right == s.right && r.bottom == s.bottom) return FrameOverlap::Same;
    if (r.left <= s.left && r.right >= s.right && r.top <= s.top && r.bottom >= s.bottom) return FrameOverlap::Contains;
    if (r.left >= s.left && r.right <= s.right && r.top >= s.top && r.bottom <= s.bottom) return FrameOverlap::Inside;
    if (r.left < s.right && r.right > s.left && r.top < s.bottom && r.bottom > s.top) return FrameOverlap::Overlaps;
    return FrameOverlap::None;
}

void RenderedFrame::Clear() {
    if (m_hasImage) Vaz::RenderConfig::SetLastFrameCacheClear(std::chrono::system_clock::now());
    m_hasImage = false;
    m_savedMode = RenderMode::Normal;
}

void RenderedFrame::HandleDeviceLost() {
    Clear();
    m_surface.reset();
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::ClearFrameCache() {
    m_deferred.clear();
    m_drawnFrames.clear();
    m_frame.Clear();
}

void Renderer::HandleDeviceLost() {
    m_frame.HandleDeviceLost();
    RenderCachePool::Instance().ClearAll();
}

void Renderer::DrawSceneBackground(IRenderTarget& target, gfx::SKColor color) {
    gfx::SKCanvas& canvas = *target.Canvas();
    if (color.Alpha() == 255) {
        // Only the view port's own pixels: the canvas may share its surface with the rest of the window.
        canvas.Save();
        const auto origin = target.ViewPort().PixelRect();
        canvas.SetMatrix(
            gfx::SKMatrix::CreateTranslation(static_cast<float>(origin.left), static_cast<float>(origin.top)));
        canvas.DrawColor(color, gfx::SKBlendMode::Src);
        canvas.Restore();
    } else {
        ChequerScript::ClearWithCheckerBoard(canvas, target.Paint(), target.ViewPort(), color);
    }
}

void Renderer::RenderNodes(IRenderTarget& target, bool noScreenClip, std::span<Vaz::Layer* const> nodes) {
    if (!target.Canvas()) return;
    if (Vaz::RenderConfig::IsRenderingDisabled()) {
        target.Canvas()->Clear(gfx::SKColor(m_darkMode ? 0xFF333333u : 0xFFE5E5E5u));
        return;
    }
    std::optional<gfx::SKRect> screen;
    if (!noScreenClip) screen = target.ViewPort().VisibleArea();
    RenderContext context(target, &m_deferred, nullptr, screen);
    for (Vaz::Layer* node : nodes) {
        if (!node) continue;
        context.RenderLayersRecursive(*node);
        RenderOverlays(context);
    }
}

void Renderer::RenderPixels(IRenderTarget& target, Vaz::Layer& page, const gfx::SKRect& visible) {
    const gfx::SKRect rect(std::floor(visible.left), std::floor(visible.top), std::ceil(visible.right),
                           std::ceil(visible.bottom));
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    CacheRenderTarget pixels(MaxPixelPreviewSide, rect.Width(), rect.Height(), 1.0f);
    gfx::SKCanvas* canvas = pixels.Canvas();
    if (!pixels.Surface() || !canvas) return;
    // One document unit per pixel, unless the rectangle was larger than the largest target.
    canvas->Scale(pixels.ViewPort().Width() / rect.Width(), pixels.ViewPort().Height() / rect.Height());
    canvas->Translate(-rect.left, -rect.top);
    {
        RenderContext context(pixels, &m_deferred, &m_drawnFrames, rect);
        context.SetCollectsFrames(true);
        auto& children = page.Layers();
        for (int i = 0; i < children.Count(); ++i) {
            std::shared_ptr<Vaz::Layer> child = children.At(i);
            context.RenderLayersRecursive(*child, true);
        }
    }
    const auto image = pixels.Surface()->Snapshot();
    gfx::SKPaint paint;
    paint.SetFilterQuality(gfx::SKFilterQuality::None);
    paint.SetIsAntialias(false);
    target.Canvas()->DrawImage(image, rect, &paint);
}

void Renderer::RenderScene(IRenderTarget& target, Vaz::Layer& page, gfx::SKColor background, bool blockRender) {
    m_lastScene = {};
    if (!target.Canvas()) return;
    if (Vaz::RenderConfig::IsRenderingDisabled()) {
        DrawSceneBackground(target, gfx::SKColor(m_darkMode ? 0xFF333333u : 0xFFE5E5E5u));
        return;
    }
    const ViewPort& viewport = target.ViewPort();
    const gfx::SKRect visible = viewport.VisibleArea();
    if (blockRender) {
        DrawSceneBackground(target, background);
        return;
    }
    const bool resumesPage = m_lastPage == &page;
    // A frame over a view the saved frame (nearly) covers: its pixels, with raster caches for the rest.
    if (m_frame.HasImage() && viewport.RenderMode() == RenderMode::Normal &&
        Maths::SkiaRectExtensions::ContainsOrIntersectsWithRatio(m_frame.Rect(), visible, FrameCoverRatio)) {
        RenderContext context(target, &m_deferred, &m_drawnFrames, visible);
        context.SetPageId(page.Id());
        context.SetResumesPage(resumesPage);
        JustDrawCache(target, page, background, context, visible);
        m_lastScene.FromSavedFrame = true;
        return;
    }
    m_drawnFrames.clear();
    m_deferred.clear();
    DrawSceneBackground(target, background);

    RenderContext context(target, &m_deferred, &m_drawnFrames, visible);
    context.SetCollectsFrames(target.IsMainTarget());
    context.SetCanCancel(target.IsMainTarget());
    context.SetIsRenderRequired(m_isRenderRequired);
    context.SetPageId(page.Id());
    context.SetResumesPage(resumesPage);
    RenderContext::RestartStopwatch();
    if (m_showPixels && viewport.Zoom() > 2.0f && viewport.RenderMode() != RenderMode::Export) {
        RenderPixels(target, page, visible);
    } else {
        auto& children = page.Layers();
        for (int i = 0; i < children.Count(); ++i) {
            std::shared_ptr<Vaz::Layer> child = children.At(i);
            context.RenderLayersRecursive(*child, true);
        }
    }
    m_lastScene.Cancelled = context.IsCancelled();
    m_lastScene.TopLevelDrawn = context.TopLevelDrawn();
    m_lastScene.TopLevelFromCache = context.TopLevelFromCache();
    ScenePostRender(target, page, context, visible);
}

void Renderer::ScenePostRender(IRenderTarget& target, Vaz::Layer& page, RenderContext& context,
                               const gfx::SKRect& visible) {
    if (context.IsCancelled()) {
        // The rest of the page shows as it was in the last complete frame; another frame completes it.
        JustDrawPrevFrameCache(target);
        if (context.CacheRendered() && m_requestFrame) m_requestFrame(7);
        m_lastPage = &page;
        return;
    }
    const bool resumesPage = m_lastPage == &page;
    m_lastPage = nullptr;
    RenderOverlays(context);
    if (page.NodesCount() < MinLayersForFrameCopy && !resumesPage) return;
    gfx::SKSurface* surface = target.Surface();
    if (!surface) return;
    const RenderMode mode = target.ViewPort().RenderMode();
    const gfx::SKRect& saved = m_frame.Rect();
    if (m_frame.HasImage() && saved.left == visible.left && saved.top == visible.top && saved.right == visible.right &&
        saved.bottom == visible.bottom && mode <= m_frame.SavedMode())
        return;
    m_frame.Save(*surface, target.ViewPort(), mode, visible);
}

void Renderer::RenderOverlays(RenderContext& context) {
    if (m_deferred.empty()) return;
    const auto deferred = m_deferred;
    for (const auto& layer : deferred) context.RenderLayer(*layer);
}

void Renderer::JustDrawCache(IRenderTarget& target, Vaz::Layer& page, gfx::SKColor background, RenderContext& context,
                             const gfx::SKRect& visible) {
    gfx::SKPaint& fill = target.Paint().Fill();
    fill.SetFilterQuality(gfx::SKFilterQuality::None);
    fill.SetIsAntialias(false);
    DrawSceneBackground(target, background);
    const FrameOverlap state = m_frame.GetState(visible);
    m_frame.SetState(state);
    const bool useFrame = state > FrameOverlap::None && m_frame.Surface();
    if (state != FrameOverlap::Inside && state != FrameOverlap::Same)
        context.RenderFullCache(m_frame.Rect(), page, useFrame);
    if (useFrame) JustDrawPrevFrameCache(target);
    fill.SetIsAntialias(Vaz::RenderConfig::IsAntialiasEnabled());
    fill.SetFilterQuality(Vaz::RenderConfig::BitmapQuality());
}

void Renderer::JustDrawPrevFrameCache(IRenderTarget& target) {
    gfx::SKSurface* saved = m_frame.Surface();
    if (!m_frame.HasImage() || !saved) return;
    gfx::SKCanvas& canvas = *target.Canvas();
    gfx::SKPaint paint;
    paint.SetIsAntialias(false);
    paint.SetFilterQuality(gfx::SKFilterQuality::None);
    canvas.Save();
    canvas.SetMatrix(gfx::SKMatrix::Concat(canvas.TotalMatrix(), m_frame.ViewMatrix().Invert()));
    canvas.DrawSurface(*saved, 0, 0, &paint);
    canvas.Restore();
}

} // namespace Ostrel::Rendering
