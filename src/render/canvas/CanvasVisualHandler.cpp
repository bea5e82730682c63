#include "render/canvas/CanvasVisualHandler.h"

#include <cmath>

#include "gfx/SKCanvas.h"
#include "model/RenderConfig.h"
#include "render/ViewPort.h"
#include "render/canvas/RenderService.h"
#include "render/pipe/RenderPipe.h"
#include "render/renderer/RenderTarget.h"

namespace Ostrel::Rendering {

namespace {

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

CanvasVisualHandler::CanvasVisualHandler(std::shared_ptr<RenderService> renderService, IFrameRenderer& frameRenderer)
    : m_service(std::move(renderService)), m_frameRenderer(frameRenderer) {}

gfx::SKRectI CanvasVisualHandler::PixelRect(double s, double x, double y, double w, double h,
                                            std::optional<double> rightToLeftWindowWidth) {
    gfx::SKRectI rect{RoundEven(s * x), RoundEven(s * y), RoundEven(s * (x + w)), RoundEven(s * (y + h))};
    if (rightToLeftWindowWidth) {
        const int window = static_cast<int>(*rightToLeftWindowWidth * s);
        const int left = rect.left;
        rect.left = window - rect.right;
        rect.right = window - left;
    }
    return rect;
}

bool CanvasVisualHandler::IsPartialFrame(double width, double height, double clipWidth, double clipHeight) {
    return height > clipHeight + 2 || width > clipWidth + 2;
}

void CanvasVisualHandler::OnMessage(const UI::Value& message) {
    if (const bool* flag = message.TryGet<bool>(); flag && *flag) RegisterForNextAnimationFrameUpdate();
}

void CanvasVisualHandler::QueueViewChange(std::function<void(ViewPort&)> change) {
    std::lock_guard lock(m_changesLock);
    m_changes.push_back(std::move(change));
}

void CanvasVisualHandler::ApplyViewChanges() {
    std::vector<std::function<void(ViewPort&)>> changes;
    {
        std::lock_guard lock(m_changesLock);
        changes.swap(m_changes);
    }
    if (changes.empty()) return;
    auto viewport = m_service->ViewPort();
    for (auto& change : changes) change(*viewport);
}

void CanvasVisualHandler::OnAnimationFrameUpdate() {
    ApplyViewChanges();
    if (!m_service->IsRenderRequired()) return; // the chain ends until the next request
    Invalidate();
    RegisterForNextAnimationFrameUpdate();
}

void CanvasVisualHandler::OnRender(UI::ImmediateDrawingContext& context) {
    UI::ICanvasLeaseFeature* feature = context.TryGetCanvasLeaseFeature();
    if (!feature) return;
    auto lease = feature->Lease();
    if (!lease || !lease->Surface()) return;
    gfx::SKCanvas& canvas = lease->Canvas();

    // Where the control sits on the surface, in device pixels.
    const double s = Vaz::RenderConfig::RenderScale();
    const UI::Matrix transform = context.Transform();
    const UI::Point origin = transform.Transform(UI::Point(0, 0));
    const UI::Size size = EffectiveSize();
    const gfx::SKRectI rect = PixelRect(s, origin.X / s, origin.Y / s, size.Width, size.Height);
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return;

    if (rect.left != m_lastRect.left || rect.top != m_lastRect.top || rect.right != m_lastRect.right ||
        rect.bottom != m_lastRect.bottom) {
        m_lastRect = rect;
        auto old = m_service->ViewPort();
        const ViewPortState state = old->State();
        auto viewport =
            std::make_shared<ViewPort>(rect, float(rect.right - rect.left), float(rect.bottom - rect.top), float(s));
        viewport->SetPadding(old->Padding());
        viewport->CenterView();
        viewport->SetState(state);
        if (m_target)
            m_target->SetViewPort(viewport);
        else
            m_target = std::make_shared<MainRenderTarget>(viewport);
        m_service->SetRenderTarget(m_target);
        // A resize storm ends in one whole-scene refresh.
        std::weak_ptr<RenderService> service = m_service;
        m_resizeStopper.Run(
            [service] {
                if (auto alive = service.lock()) alive->Refresh(10);
            },
            250);
    }
    ApplyViewChanges();

    const gfx::SKRect clip = canvas.LocalClipBounds();
    m_service->SetPartialFrame(IsPartialFrame(size.Width, size.Height, clip.Width(), clip.Height()));
    m_target->SetFrame(lease->Surface(), &canvas);
    struct EndFrame {
        MainRenderTarget& Target;
        ~EndFrame() { Target.SetFrame(nullptr, nullptr); }
    } endFrame{*m_target};
    canvas.Save();
    m_frameRenderer.RenderFrame(nullptr, canvas, m_target->ViewPort());
    canvas.Restore();
}

} // namespace Ostrel::Rendering
