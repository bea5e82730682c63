// The compositor of one window: keeps the scene graph on the render thread, applies the batches of changes
// the UI thread commits, redraws only the parts of the frame that changed, runs custom visuals and their
// animation frames, and hands finished frames to the window to present.
#pragma once

#include "platform/ui/media/ICustomDrawOperation.h"
#include "platform/ui/media/Rect.h"
#include "platform/ui/rendering/CompositionVisual.h"

#include <chrono>
#include <functional>
#include <memory>

namespace gfx {
class SKImage;
class SKPixmap;
} // namespace gfx

namespace Ostrel::UI {

namespace Detail {
struct SceneBatch;
}

class Compositor {
public:
    enum class Mode {
        // A render thread of its own draws the frames.
        Threaded,
        // Frames are drawn by RenderNow on the calling thread (tests, headless windows).
        Synchronous,
    };

    explicit Compositor(Mode mode);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    Mode GetMode() const;

    // A custom visual whose handler runs on the render thread. UI thread.
    std::shared_ptr<CompositionCustomVisual> CreateCustomVisual(
        std::unique_ptr<CompositionCustomVisualHandler> handler);

    // Hands a batch of scene changes to the render thread (applied in commit order). UI thread.
    void Commit(std::unique_ptr<Detail::SceneBatch> batch);

    // Called on the render thread after a frame changed pixels; the window then presents them (usually by
    // posting to the UI thread, which calls ReadFrame).
    void SetFrameReadyHandler(std::function<void()> handler);
    // Gives reader the frame's pixels and the part changed since the last read, under the frame's lock (the
    // render thread waits meanwhile). Nothing happens before the first frame.
    void ReadFrame(const std::function<void(const gfx::SKPixmap& pixels, const PixelRect& changed)>& reader);
    // A copy of the last frame, or null before the first one.
    std::shared_ptr<const gfx::SKImage> Snapshot();

    // Synchronous mode: applies the committed batches and draws the frame now; returns whether pixels changed.
    bool RenderNow();
    // The frame counts of the render thread (drawn frames, and ticks with nothing to draw).
    std::uint64_t FramesDrawn() const;

    // True on the thread that runs the compositor's frames (the render thread, or the caller of RenderNow
    // while it runs).
    bool IsRenderThread() const;

    // The process-wide render hook: called on the render thread once per composition tick, with the frame's
    // drawing context after a frame was drawn, or null when the tick drew nothing. The last hook set wins.
    static void SetRenderHook(std::function<void(ImmediateDrawingContext* frame)> hook);
    // Asks every compositor for one tick soon (so the render hook runs), even with nothing to draw.
    static void RequestTick();

    // Internal (handlers): the render thread's requests.
    void RequestAnimationFrame();
    void RequestFrame();
    std::chrono::steady_clock::time_point Now() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel::UI
