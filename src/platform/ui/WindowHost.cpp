#include "platform/ui/WindowHost.h"

#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/host/SdlPlatform.h"
#include "platform/ui/host/Window.h"

namespace Ostrel {

namespace {
// Upper bound of one idle wait: a quit signal that lands just before the wait is seen by then.
constexpr std::chrono::milliseconds kIdleWait{1000};
} // namespace

WindowHost::WindowHost(Dispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(std::move(options)) {
    if (m_options.Headless) return;
    m_platform = std::make_unique<UI::SdlPlatform>(dispatcher);
    m_window = std::make_shared<UI::Window>(
        m_platform->CreateWindowImpl(m_options.Title, UI::Size(m_options.Width, m_options.Height)));
    m_window->SetTitle(m_options.Title);
    m_window->Closed().SubscribeWeak(std::weak_ptr<UI::Window>(m_window),
                                     [this](UI::Window&) { m_closeRequested = true; });
    m_window->Show();
}

WindowHost::~WindowHost() {
    if (m_window && !m_window->IsClosed()) m_window->WindowImpl().Dispose();
    m_window.reset();
}

std::uint32_t WindowHost::WindowId() const {
    return m_window ? UI::SdlPlatform::WindowIdOf(m_window->WindowImpl()) : 0;
}

bool WindowHost::IsWindowShown() const {
    return m_window && m_window->IsShown() && m_window->WindowImpl().WindowState() != UI::WindowState::Minimized;
}

void WindowHost::RequestClose(int exitCode) {
    m_exitCode = exitCode;
    m_closeRequested = true;
    // Wakes the loop through the dispatcher's wake handler.
    m_dispatcher.Post([] {});
}

int WindowHost::Run() {
    m_dispatcher.VerifyAccess();
    m_running = true;
    struct Reset {
        WindowHost& host;
        ~Reset() {
            host.m_dispatcher.SetWakeHandler(nullptr);
            host.m_running = false;
        }
    } reset{*this};
    if (m_platform) {
        UI::SdlPlatform* platform = m_platform.get();
        m_dispatcher.SetWakeHandler([platform] { platform->Wake(); });
    }
    while (!m_closeRequested) {
        m_dispatcher.RunPending();
        if (m_closeRequested || m_dispatcher.HasShutdownStarted()) break;
        if (m_platform) {
            m_platform->PumpEvents();
            if (m_platform->QuitRequested()) m_closeRequested = true;
        }
        if (m_closeRequested) break;
        if (m_dispatcher.HasPendingWork()) continue;
        if (m_platform)
            m_platform->WaitForEvents(kIdleWait);
        else
            m_dispatcher.WaitForWork(std::chrono::hours(1));
    }
    // Work queued before the close (the close event may have been read in the same batch) still runs.
    if (!m_dispatcher.HasShutdownStarted()) m_dispatcher.RunPending();
    return m_exitCode;
}

} // namespace Ostrel
