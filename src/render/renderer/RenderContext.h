#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/SKBlendMode.h"
#include "gfx/SKColor.h"
#include "gfx/SKRect.h"
#include "model/RenderContext.h"
#include "platform/base/Guid.h"

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Rendering {

class IRenderTarget;
class RenderPoolCacheRenderTarget;
struct NodeRasterCache;
enum class VazEffectType : std::uint8_t;

// One drawing run over one render target: walks the layer tree and decides layer by layer whether to
// skip it (hidden, empty, off screen, deferred), stop the frame (time budget), open an offscreen layer for
// opacity, blending, tint, blur or masks, and how masks combine with their later siblings. Render thread.
class RenderContext {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // deferred and drawnFrames may be null; screenRect absent: nothing is culled.
    RenderContext(IRenderTarget& target, std::vector<std::shared_ptr<Vaz::Layer>>* deferred,
                  std::vector<Vaz::Layer*>* drawnFrames, std::optional<gfx::SKRect> screenRect);

    // The time budget counts from here: the start of a document scene. One frame at a time.
    static void RestartStopwatch();
    // Replaces the clock of the budget (tests); null puts the steady clock back.
    static void SetClock(Clock clock);

    IRenderTarget& Target() { return m_target; }
    // Set by the renderer for a document scene on the canvas's own target: the budget may stop the frame.
    bool CanCancel() const { return m_canCancel; }
    void SetCanCancel(bool value) { m_canCancel = value; }
    // Another frame is already requested (the render service's pending refresh).
    void SetIsRenderRequired(std::function<bool()> isRenderRequired) {
        m_isRenderRequired = std::move(isRenderRequired);
    }
    bool IsCancelled() const { return m_isCancelled; }
    bool TimeExceeded() const { return m_timeExceeded; }
    // A raster cache was built in this run.
    bool CacheRendered() const { return m_cacheRendered; }
    bool CollectsFrames() const { return m_collectsFrames; }
    void SetCollectsFrames(bool value) { m_collectsFrames = value; }
    // Device pixels per document unit.
    float Zoom() const { return m_zoom; }
    // Top-level layers drawn in full (not skipped by culling or the budget).
    int TopLevelDrawn() const { return m_topLevelDrawn; }
    // Top-level layers drawn from a raster cache.
    int TopLevelFromCache() const { return m_topLevelFromCache; }

    // The page being drawn: the group of its layers' raster caches.
    void SetPageId(const Guid& id) { m_pageId = id; }
    // The page's previous frame stopped at the budget: caches go first, and full caches may be built.
    bool ResumesPage() const { return m_resumesPage; }
    void SetResumesPage(bool value) { m_resumesPage = value; }
    // The saved frame was cleared less than a second ago (an edit): no raster cache is built now.
    bool RecentlyCleared() const { return m_recentlyCleared; }
    float CacheMultiplier() const { return m_cacheMultiplier; }
    float ComplexCacheMultiplier() const { return m_complexCacheMultiplier; }

    // The saved-frame path: each top-level layer on screen drawn from its smallest sharp enough raster cache
    // (none: not drawn); with skipInsideFrame, layers wholly inside frameRect are left to the saved frame.
    void RenderFullCache(const gfx::SKRect& frameRect, Vaz::Layer& page, bool skipInsideFrame);

    // A cache of width × height pixels is sharp enough for the layer at this zoom (never for exports).
    bool CanRenderCache(const Vaz::Layer& layer, float width, float height) const;
    // A nested layer with many small children, worth a cache of its own.
    bool IsSuperComplexNode(const Vaz::Layer& layer) const;
    bool WillRenderCacheForSuperComplexNode(const Vaz::Layer& layer) const;
    // Area per layer of the subtree.
    static float GetPixelsForNode(const Vaz::Layer& layer);

    // True once the frame's time exceeds the frame budget (then for the rest of the run).
    bool ExceedsTimeLimit();
    // The budget stops the frame only when another frame is requested, at a zoom of at most 1, in
    // navigation or after a cache was built in this run.
    bool ShouldCancelRender();

    // A layer and its subtree. topLevel: a direct child of the page (the budget is tested only there).
    void RenderLayersRecursive(Vaz::Layer& layer, bool topLevel = false);
    // The layer's own look: effects, drop shadows and Draw. True when an effect image replaced it.
    bool RenderLayer(Vaz::Layer& layer);
    // The children with their masks, clips and tint, then the layer's PostDraw.
    void RenderChildLayers(Vaz::Layer& layer);

    // How the layers' Draw sees this run.
    const Vaz::RenderContext& ModelContext() const { return m_modelContext; }

private:
    // Builds the layer's node caches as needed and draws it from one when possible; true when drawn.
    bool ProcessCache(Vaz::Layer& layer, bool topLevel);
    // The first of the preview, detail and full caches sharp enough, drawn; false when none is.
    bool TryDrawCache(Vaz::Layer& layer);
    void DrawSingleNodeCache(Vaz::Layer& layer, RenderPoolCacheRenderTarget& cache);
    void DrawNodeCache(Vaz::Layer& layer, RenderPoolCacheRenderTarget& cache);
    // A pooled cache of the layer at one tenth (neither flag), half or full scale; null when it has no area
    // or no surface could be made.
    std::shared_ptr<RenderPoolCacheRenderTarget> RenderNodeCache(Vaz::Layer& layer, bool half, bool full);
    // The layer's effect images (blur) when they are not ready.
    void RenderEffectsCache(Vaz::Layer& layer);
    // The layer with its children on an unpooled surface of at most maxSide pixels, for an effect.
    std::unique_ptr<NodeRasterCache> RenderIntermediateCacheForEffects(Vaz::Layer& layer, int maxSide,
                                                                       VazEffectType effect, bool isGpu);

    int TryPushLayer(Vaz::Layer& layer);
    int PushLayer(gfx::SKBlendMode blend, float opacity, const gfx::SKRect& rect);
    std::optional<gfx::SKColor> TryApplyTint(Vaz::Layer& layer);
    void TryApplyMaskOpacity(Vaz::Layer& mask);
    void TryApplyMaskBitmap(Vaz::Layer& mask);
    void ApplyMask(Vaz::Layer& mask);
    void ClipBounds(Vaz::Layer& layer);
    void DrawPendingMask(Vaz::Layer& mask);

    IRenderTarget& m_target;
    std::vector<std::shared_ptr<Vaz::Layer>>* m_deferred;
    std::vector<Vaz::Layer*>* m_drawnFrames;
    std::optional<gfx::SKRect> m_screenRect;
    std::function<bool()> m_isRenderRequired;
    Vaz::RenderContext m_modelContext;
    float m_zoom = 1;
    bool m_canCancel = false;
    bool m_isCancelled = false;
    bool m_timeExceeded = false;
    bool m_cacheRendered = false;
    bool m_collectsFrames = false;
    bool m_resumesPage = false;
    bool m_recentlyCleared = false;
    float m_cacheMultiplier = 1;
    float m_complexCacheMultiplier = 1;
    Guid m_pageId;
    int m_topLevelDrawn = 0;
    int m_topLevelFromCache = 0;
};

} // namespace Ostrel::Rendering
