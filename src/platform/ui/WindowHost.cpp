#include "platform/ui/WindowHost.h"

#include "platform/base/Dispatcher.h"
#include "platform/base/Exceptions.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <cerrno>

namespace Ostrel {

namespace {

// A light neutral grey, until views draw into the window.
constexpr Uint8 kBackground[3] = {0xF0, 0xF0, 0xF0};

// Upper bound of one idle wait: a quit signal that lands just before the wait is seen by then.
constexpr int kIdleWaitMs = 1000;

} // namespace

// On X11 the loop waits on the display connection and an eventfd of its own, so that work posted
// from other threads wakes it without any X traffic from those threads (SDL's own cross-thread
// wake-up sends an X event over a second connection, which can arrive after the window is gone).
// Other video drivers wake through a pushed SDL event.
struct WindowHost::Window {
    SDL_Window* handle = nullptr;
    int displayFd = -1;
    int wakeFd = -1;
    Uint32 wakeEvent = 0;

    ~Window() {
        if (handle) SDL_DestroyWindow(handle);
        if (wakeFd >= 0) ::close(wakeFd);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

WindowHost::WindowHost(Dispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(std::move(options)) {
    if (m_options.Headless) return;
    // The window is cleared through its plain framebuffer; no GL context is needed for that.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw InvalidOperationException(std::string("Cannot open the display: ") + SDL_GetError());
    m_window = std::make_unique<Window>();
    // SDL falls back to drivers that show nothing; a desktop window there is of no use unless asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw InvalidOperationException("Cannot open the display: no windowing system is available");
    m_window->handle = SDL_CreateWindow(m_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        m_options.Width, m_options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m_window->handle) throw InvalidOperationException(std::string("Cannot create the window: ") + SDL_GetError());

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window->handle, &info) && info.subsystem == SDL_SYSWM_X11) {
        m_window->displayFd = ConnectionNumber(info.info.x11.display);
        m_window->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_window->wakeFd < 0) throw InvalidOperationException("Cannot create the window's wake-up signal");
    } else {
        m_window->wakeEvent = SDL_RegisterEvents(1);
        if (m_window->wakeEvent == static_cast<Uint32>(-1))
            throw InvalidOperationException("Cannot register the window's wake-up event");
    }
    Paint();
}

WindowHost::~WindowHost() = default;

std::uint32_t WindowHost::WindowId() const { return m_window ? SDL_GetWindowID(m_window->handle) : 0; }

bool WindowHost::IsWindowShown() const {
    if (!m_window) return false;
    Uint32 flags = SDL_GetWindowFlags(m_window->handle);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void WindowHost::RequestClose(int exitCode) {
    m_exitCode = exitCode;
    m_closeRequested = true;
    // Wakes the loop through the dispatcher's wake handler.
    m_dispatcher.Post([] {});
}

void WindowHost::Paint() {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window->handle);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, kBackground[0], kBackground[1], kBackground[2]));
    SDL_UpdateWindowSurface(m_window->handle);
}

void WindowHost::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        m_closeRequested = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == WindowId()) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: m_closeRequested = true; break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: Paint(); break;
            default: break;
        }
    }
}

void WindowHost::HandleEvents() {
    SDL_Event event;
    bool handled = false;
    // Reading the events last, right before the wait, leaves nothing queued inside Xlib unseen.
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        handled = true;
    }
    if (handled || m_closeRequested) return;
    if (m_window->displayFd >= 0) {
        pollfd fds[2] = {{m_window->displayFd, POLLIN, 0}, {m_window->wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, kIdleWaitMs) > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t count;
            [[maybe_unused]] auto n = ::read(m_window->wakeFd, &count, sizeof count);
        }
    } else if (SDL_WaitEventTimeout(&event, kIdleWaitMs)) {
        HandleEvent(event);
    }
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

    if (m_window && m_window->wakeFd >= 0) {
        int wakeFd = m_window->wakeFd;
        m_dispatcher.SetWakeHandler([wakeFd] {
            std::uint64_t one = 1;
            [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
        });
    } else if (m_window) {
        Uint32 wakeEvent = m_window->wakeEvent;
        m_dispatcher.SetWakeHandler([wakeEvent] {
            SDL_Event event{};
            event.type = wakeEvent;
            SDL_PushEvent(&event);
        });
    }
    while (!m_closeRequested) {
        m_dispatcher.RunPending();
        if (m_closeRequested || m_dispatcher.HasShutdownStarted()) break;
        if (m_dispatcher.HasPendingWork()) continue;
        if (m_window)
            HandleEvents();
        else
            m_dispatcher.WaitForWork(std::chrono::hours(1));
    }
    // Work queued before the close (the close event may have been read in the same batch) still runs.
    if (!m_dispatcher.HasShutdownStarted()) m_dispatcher.RunPending();
    return m_exitCode;
}

} // namespace Ostrel
