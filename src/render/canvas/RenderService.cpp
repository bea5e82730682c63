#include "render/canvas/RenderService.h"

#include "app/logging/Logger.h"
#include "app/threading/Blocker.h"
#include "app/threading/IPipe.h"
#include "model/Layer.h"
#include "platform/base/Exceptions.h"
#include "render/ViewPort.h"
#include "render/renderer/RenderTarget.h"
#include "render/renderer/Renderer.h"

namespace Ostrel::Rendering {

RenderService::RenderService(std::shared_ptr<Renderer> renderer, IPipe* pipe, IClock* clock)
    : m_renderer(std::move(renderer)),
      m_pipe(pipe),
      m_clock(clock ? *clock : SystemClock::Instance()),
      m_viewPort(std::make_shared<Rendering::ViewPort>(640.0f, 480.0f, 1.0f)),
      m_timer(std::make_shared<TimerState>()) {
    m_timer->Owner = this;
    m_renderer->SetIsRenderRequired([this] { return IsRenderRequired(); });
    m_renderer->SetRequestFrame([this](int level) { Refresh(level); });
    SubscribeViewPort();
}

RenderService::~RenderService() {
    std::lock_guard lock(m_timer->Lock);
    m_timer->Owner = nullptr;
    m_timer->Handle.Cancel();
}

RenderMode RenderService::RenderModeOf(int level) {
    if (level <= 2) return RenderMode::Normal;
    if (level == 3) return RenderMode::Navigation;
    return RenderMode::Progressive;
}

bool RenderService::ClearsFrameCache(int level) { return level >= 4 && level != 7 && level != 11; }

void RenderService::Refresh(int level) {
    // Refused here, where the caller can see it, rather than failing every frame that applies it.
    if (level < 0 || level > MaxRefreshLevel) throw ArgumentOutOfRangeException("level");
    int current = m_pending.load();
    while (level > current && !m_pending.compare_exchange_weak(current, level)) {
    }
    m_heldByPartialFrame = false;
    if (!m_rendering.load()) m_refreshed.Raise();
}

bool RenderService::IsRenderRequired() const {
    if (m_pending.load() <= 0 || m_heldByPartialFrame.load()) return false;
    auto document = m_document;
    return document && !document->Loading().IsBlocked();
}

bool RenderService::BlockRender() const {
    auto document = m_document;
    return document && document->Loading().IsBlocked();
}

std::shared_ptr<Rendering::ViewPort> RenderService::ViewPort() const { return m_viewPort; }

void RenderService::SetDocument(std::shared_ptr<IRenderDocument> document) {
    m_document = std::move(document);
    m_renderer->ClearFrameCache();
}

void RenderService::SubscribeViewPort() {
    m_viewSubscription = m_viewPort->ViewChanged().Subscribe([this](Rendering::ViewPort&, bool isInteractive) {
        Refresh(isInteractive ? 3 : 2);
        m_viewChanged.Raise();
    });
    m_zoomSubscription =
        m_viewPort->ZoomChanged().Subscribe([this](Rendering::ViewPort&, float zoom) { m_zoomChanged.Raise(zoom); });
}

void RenderService::SetRenderTarget(std::shared_ptr<MainRenderTarget> target) {
    m_target = std::move(target);
    if (m_target && m_target->ViewPortPtr() != m_viewPort) {
        m_viewPort = m_target->ViewPortPtr();
        SubscribeViewPort();
    }
    auto announce = [this] {
        m_viewChanged.Raise();
        Refresh(1);
    };
    if (m_pipe)
        m_pipe->Push(announce);
    else
        announce();
}

void RenderService::RenderFrame(gfx::SKCanvas&, Rendering::ViewPort&) { RenderFrame(); }

void RenderService::RenderFrame() {
    if (!m_target || !m_target->Canvas()) return;
    auto document = m_document;
    if (!document) return;
    Vaz::Layer* page = document->SelectedPage();
    if (!page) return;

    m_rendering = true;
    // Cleared on every way out, a failure included: a flag left set would swallow every later refresh.
    struct RenderingFlag {
        std::atomic<bool>& Flag;
        ~RenderingFlag() { Flag = false; }
    } renderingFlag{m_rendering};
    {
        std::lock_guard lock(m_timer->Lock);
        m_timer->Handle.Cancel();
    }

    Rendering::ViewPort& viewport = m_target->ViewPort();
    const bool blocked = BlockRender();
    if (blocked || m_partialFrame) {
        // The level stays pending for the next whole frame; a clipped canvas does not ask for it itself.
        viewport.SetRenderMode(RenderMode::Normal);
        if (m_partialFrame && m_pending.load() > 0) m_heldByPartialFrame = true;
    } else {
        const int level = m_pending.exchange(0);
        viewport.SetRenderMode(RenderModeOf(level));
        if (ClearsFrameCache(level)) m_renderer->ClearFrameCache();
    }

    m_renderer->RenderScene(*m_target, *page, document->PageBackground(), blocked);
    if (Vaz::Layer* overlay = document->OverlayRoot()) {
        Vaz::Layer* nodes[] = {overlay};
        m_renderer->RenderNodes(*m_target, false, nodes);
    }
    if (viewport.RenderMode() == RenderMode::Navigation) ScheduleFinalRender();

    m_rendering = false;
    if (m_pending.load() > 0 && !m_heldByPartialFrame.load() && m_refreshed.HandlerCount() > 0) m_refreshed.Raise();
}

void RenderService::ScheduleFinalRender() {
    std::lock_guard lock(m_timer->Lock);
    m_timer->Handle.Cancel();
    std::weak_ptr<TimerState> weak = m_timer;
    m_timer->Handle = m_clock.ScheduleAfter(FinalRenderDelay, [weak] {
        auto state = weak.lock();
        if (!state) return;
        // Held while the service is called, so that it cannot end meanwhile.
        std::lock_guard lock(state->Lock);
        if (state->Owner) state->Owner->OnFinalRenderCallback();
    });
}

void RenderService::OnFinalRenderCallback() {
    if (m_isPressed && m_isPressed()) {
        // Still dragging: look again in 100 ms.
        ScheduleFinalRender();
        return;
    }
    if (m_pipe)
        m_pipe->Add([this] { Refresh(11); });
    else
        Refresh(11);
}

void RenderService::HandleDeviceLost() {
    Logger::Log("DEVICE LOST", LogStatus::Info, "Render     ");
    m_renderer->HandleDeviceLost();
    m_deviceLost.Raise();
}

} // namespace Ostrel::Rendering
