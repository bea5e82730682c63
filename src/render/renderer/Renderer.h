#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "gfx/SKColor.h"
#include "gfx/SKMatrix.h"
#include "gfx/SKRect.h"
#include "render/RenderMode.h"

namespace gfx {
class SKSurface;
}

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Rendering {

class IRenderTarget;
class RenderContext;
class ViewPort;

// How a rectangle asked for relates to the one a saved frame shows.
enum class FrameOverlap : std::uint8_t { None = 1, Inside = 3, Same = 4, Contains = 5, Overlaps = 6 };

// A copy of the last complete canvas frame and the document area it shows, so that later frames can be
// assembled from it while the view moves over a heavy page. Render thread only.
class RenderedFrame {
public:
    // Copies source (the canvas surface) unless copying is switched off or, while navigating, the last copy
    // is less than 500 ms old.
    void Save(gfx::SKSurface& source, const ViewPort& viewport, RenderMode mode, const gfx::SKRect& rect);
    FrameOverlap GetState(const gfx::SKRect& rect) const;
    // Forgets the image; the surface stays for the next copy.
    void Clear();
    void HandleDeviceLost();

    bool HasImage() const { return m_hasImage; }
    gfx::SKSurface* Surface() const { return m_surface.get(); }
    const gfx::SKRect& Rect() const { return m_rect; }
    const gfx::SKMatrix& ViewMatrix() const { return m_viewMatrix; }
    RenderMode SavedMode() const { return m_savedMode; }
    FrameOverlap State() const { return m_state; }
    void SetState(FrameOverlap state) { m_state = state; }

private:
    std::shared_ptr<gfx::SKSurface> m_surface;
    FrameOverlap m_state = FrameOverlap::None;
    RenderMode m_savedMode = RenderMode::Normal;
    bool m_hasImage = false;
    gfx::SKRect m_rect;
    gfx::SKMatrix m_viewMatrix;
    std::chrono::steady_clock::time_point m_lastSave{};
};

// Turns layers into pixels: a page scene (background, the page's layers within the frame budget, deferred
// layers on top), overlay layers, or bare layers for snapshots and exports. Keeps the last complete canvas
// frame to draw navigation and hover frames from. One per application; render thread only.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Asked by the budget: is another frame already requested? None: never (the budget never stops a frame).
    void SetIsRenderRequired(std::function<bool()> isRenderRequired) {
        m_isRenderRequired = std::move(isRenderRequired);
    }
    // Asks for one more frame at a refresh level (a frame that stopped at the budget after building a cache).
    void SetRequestFrame(std::function<void(int)> requestFrame) { m_requestFrame = std::move(requestFrame); }
    bool DarkMode() const { return m_darkMode; }
    void SetDarkMode(bool value) { m_darkMode = value; }
    // Pixel preview (the canvas settings' ShowPixels): above zoom 2 the page is drawn at one document unit
    // per pixel and enlarged with hard pixel edges.
    bool ShowPixels() const { return m_showPixels; }
    void SetShowPixels(bool value) { m_showPixels = value; }

    // A page: its background (a translucent colour over the checkerboard), its children, deferred layers.
    // blockRender: the document is loading; only the background is drawn.
    void RenderScene(IRenderTarget& target, Vaz::Layer& page, gfx::SKColor background, bool blockRender);
    // Layers drawn as they are (overlays, snapshots, exports); noScreenClip turns culling off.
    void RenderNodes(IRenderTarget& target, bool noScreenClip, std::span<Vaz::Layer* const> nodes);

    void ClearFrameCache();
    void HandleDeviceLost();

    RenderedFrame& Frame() { return m_frame; }
    // Layers drawn last, above the page (hotspots).
    const std::vector<std::shared_ptr<Vaz::Layer>>& DeferredLayers() const { return m_deferred; }
    // Frames met in the last canvas frame.
    const std::vector<Vaz::Layer*>& DrawnFrames() const { return m_drawnFrames; }
    // What the last scene did (tests and benchmarks).
    struct SceneStats {
        bool FromSavedFrame = false;
        bool Cancelled = false;
        int TopLevelDrawn = 0;
        // Top-level layers drawn from their raster caches.
        int TopLevelFromCache = 0;
    };
    const SceneStats& LastScene() const { return m_lastScene; }

    // Clears the whole target: an opaque colour as it is, any other over the checkerboard.
    static void DrawSceneBackground(IRenderTarget& target, gfx::SKColor color);

private:
    void RenderOverlays(RenderContext& context);
    // The page's children at one unit per pixel over the visible area's whole pixels, shown enlarged.
    void RenderPixels(IRenderTarget& target, Vaz::Layer& page, const gfx::SKRect& visible);
    // The saved frame where it shows the view, the top-level layers' raster caches elsewhere.
    void JustDrawCache(IRenderTarget& target, Vaz::Layer& page, gfx::SKColor background, RenderContext& context,
                       const gfx::SKRect& visible);
    void JustDrawPrevFrameCache(IRenderTarget& target);
    void ScenePostRender(IRenderTarget& target, Vaz::Layer& page, RenderContext& context, const gfx::SKRect& visible);

    std::vector<std::shared_ptr<Vaz::Layer>> m_deferred;
    std::vector<Vaz::Layer*> m_drawnFrames;
    RenderedFrame m_frame;
    std::function<bool()> m_isRenderRequired;
    std::function<void(int)> m_requestFrame;
    const Vaz::Layer* m_lastPage = nullptr;
    bool m_darkMode = true;
    bool m_showPixels = false;
    SceneStats m_lastScene;
};

} // namespace Ostrel::Rendering
