#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/threading/Stopper.h"
#include "gfx/SKRectI.h"
#include "platform/ui/rendering/CompositionVisual.h"

namespace Ostrel::Rendering {

class IFrameRenderer;
class MainRenderTarget;
class RenderService;
class ViewPort;

// The canvas control's composition visual on the render thread: asks for frames while the render
// service has a refresh pending, keeps the canvas's render target and view port in step with the
// control's pixel rectangle, and hands each frame to the render pipe.
class CanvasVisualHandler final : public UI::CompositionCustomVisualHandler {
public:
    CanvasVisualHandler(std::shared_ptr<RenderService> renderService, IFrameRenderer& frameRenderer);

    // The message true starts a chain of animation frames that lasts while a frame is wanted.
    void OnMessage(const UI::Value& message) override;
    void OnAnimationFrameUpdate() override;
    void OnRender(UI::ImmediateDrawingContext& context) override;

    // A change of the view asked for by the UI thread, applied on the render thread before the next frame.
    void QueueViewChange(std::function<void(ViewPort&)> change);

    // The pixel rectangle of a control at (x, y) of size w × h at display scale s, each edge rounded to
    // the nearest integer (ties to even); in a right-to-left layout mirrored in a window W units wide.
    static gfx::SKRectI PixelRect(double scale, double x, double y, double width, double height,
                                  std::optional<double> rightToLeftWindowWidth = std::nullopt);
    // A frame whose clip is more than 2 units smaller than the control draws only part of the canvas.
    static bool IsPartialFrame(double width, double height, double clipWidth, double clipHeight);

    const std::shared_ptr<MainRenderTarget>& RenderTarget() const { return m_target; }

private:
    void ApplyViewChanges();

    std::shared_ptr<RenderService> m_service;
    IFrameRenderer& m_frameRenderer;
    std::shared_ptr<MainRenderTarget> m_target;
    gfx::SKRectI m_lastRect{0, 0, 0, 0};
    Stopper m_resizeStopper;
    std::mutex m_changesLock;
    std::vector<std::function<void(ViewPort&)>> m_changes;
};

} // namespace Ostrel::Rendering
