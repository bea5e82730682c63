#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "gfx/SKColor.h"
#include "platform/base/Clock.h"
#include "platform/base/Event.h"
#include "render/IRenderService.h"
#include "render/RenderMode.h"
#include "render/pipe/RenderPipe.h"

namespace Ostrel {
class Blocker;
class IPipe;
} // namespace Ostrel

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Rendering {

class MainRenderTarget;
class Renderer;
class ViewPortPaddingManager;

// The document the canvas shows, as the render service sees it: the selected page with its background,
// the loading blocker and the overlay tree drawn above the page.
class IRenderDocument {
public:
    virtual ~IRenderDocument() = default;
    // Null while there is no page to show.
    virtual Vaz::Layer* SelectedPage() = 0;
    virtual gfx::SKColor PageBackground() = 0;
    virtual Blocker& Loading() = 0;
    // Drawn above the page without culling; null when there is none.
    virtual Vaz::Layer* OverlayRoot() { return nullptr; }
};

// Owns what the canvas shows and when it is drawn again. Any code asks for a redraw with a refresh level
// from 1 to 11; the highest pending level decides the next frame's render mode and whether the renderer's
// frame cache is dropped. Pan and zoom draw navigation frames; 100 ms after the last one, once no button is
// held, a full-quality frame follows.
class RenderService final : public IRenderService, public IFrameRenderService {
public:
    static constexpr int MaxRefreshLevel = 11;
    static constexpr std::chrono::milliseconds FinalRenderDelay{100};

    // pipe: where the final-render timer posts its refresh (null: called on the timer thread); clock: the
    // timer's clock (null: the system clock).
    RenderService(std::shared_ptr<Renderer> renderer, IPipe* pipe = nullptr, IClock* clock = nullptr);
    ~RenderService() override;

    // Raises the pending level (never lowers it) and, unless a frame is being drawn, raises Refreshed.
    // A level outside 0..11 is refused with ArgumentOutOfRangeException and changes nothing. Any thread.
    void Refresh(int level) override;
    // A frame is wanted: a level is pending, a document is shown and it is not loading.
    bool IsRenderRequired() const;
    // The document is loading: frames show the page background only.
    bool BlockRender() const;
    int PendingLevel() const { return m_pending.load(); }
    bool IsRendering() const { return m_rendering.load(); }

    std::shared_ptr<Rendering::ViewPort> ViewPort() const override;
    Event<>& DeviceLost() override { return m_deviceLost; }
    Event<>& Refreshed() { return m_refreshed; }
    Event<>& ViewChanged() { return m_viewChanged; }
    Event<float>& ZoomChanged() { return m_zoomChanged; }

    // The pipe that carries the service's announcements and the final-render refresh to the render thread.
    void SetPipe(IPipe* pipe) { m_pipe = pipe; }
    void SetDocument(std::shared_ptr<IRenderDocument> document);
    const std::shared_ptr<IRenderDocument>& Document() const { return m_document; }
    void SetRenderTarget(std::shared_ptr<MainRenderTarget> target);
    const std::shared_ptr<MainRenderTarget>& RenderTarget() const { return m_target; }
    // This frame's clip is smaller than the canvas (set by the visual handler before the frame).
    void SetPartialFrame(bool value) { m_partialFrame = value; }
    // Whether a pointer button is held on the canvas; the final frame waits for its release.
    void SetIsPointerPressed(std::function<bool()> isPressed) { m_isPressed = std::move(isPressed); }

    // Draws one frame on the render target; called by the render pipe on the render thread.
    void RenderFrame(gfx::SKCanvas& canvas, Rendering::ViewPort& viewport) override;
    void RenderFrame();
    void HandleDeviceLost();

    Renderer& FrameRenderer() { return *m_renderer; }

    // The render mode of a pending level: 0-2 Normal, 3 Navigation, 4-11 Progressive.
    static RenderMode RenderModeOf(int level);
    // Whether a frame at this level drops the renderer's frame cache (4-6, 8-10).
    static bool ClearsFrameCache(int level);

private:
    void OnFinalRenderCallback();
    void ScheduleFinalRender();
    void SubscribeViewPort();

    std::shared_ptr<Renderer> m_renderer;
    IPipe* m_pipe;
    IClock& m_clock;
    std::shared_ptr<Rendering::ViewPort> m_viewPort;
    std::shared_ptr<IRenderDocument> m_document;
    std::shared_ptr<MainRenderTarget> m_target;
    Event<> m_refreshed;
    Event<> m_deviceLost;
    Event<> m_viewChanged;
    Event<float> m_zoomChanged;
    Subscription m_viewSubscription;
    Subscription m_zoomSubscription;
    std::atomic<int> m_pending{0};
    std::atomic<bool> m_rendering{false};
    // A partial frame kept the level: no further frames are asked for until the next refresh.
    std::atomic<bool> m_heldByPartialFrame{false};
    bool m_partialFrame = false;
    std::function<bool()> m_isPressed;
    // Shared with the timer's callback, which may run while the service ends.
    struct TimerState {
        std::recursive_mutex Lock;
        RenderService* Owner = nullptr;
        TimerHandle Handle;
    };
    std::shared_ptr<TimerState> m_timer;
};

} // namespace Ostrel::Rendering
