#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Ostrel {

class Dispatcher;

namespace UI {
class SdlPlatform;
class Window;
} // namespace UI

// Runs the UI thread: the main window (a toolkit window over SDL2) and the loop that drives the UI
// dispatcher and the window system's events until the main window is closed or a close is requested. The
// headless form runs the same loop without a window (tests, tools).
//
// Construct, run and destroy on the dispatcher's thread. RequestClose may be called from any thread.
class WindowHost {
public:
    struct Options {
        std::string Title = "Ostrel";
        int Width = 1280;
        int Height = 800;
        // No window and no SDL: the loop only waits for dispatcher work.
        bool Headless = false;
    };

    // Opens the main window (shown at once). Throws InvalidOperationException when the windowing system
    // cannot be reached or the window cannot be made.
    WindowHost(Dispatcher& dispatcher, Options options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs queued dispatcher work and window events until the main window has closed (by the user, by the
    // window manager, or by SIGINT/SIGTERM) or RequestClose is called. Returns the exit code: 0 for a closed
    // window, else the code given to RequestClose. Work queued before the close runs before Run returns;
    // work that it queues in turn stays queued.
    int Run();
    // Ends Run after the work it is running; thread-safe. Before Run, Run returns at once.
    void RequestClose(int exitCode = 0);

    bool IsHeadless() const { return m_options.Headless; }
    bool IsRunning() const { return m_running.load(); }
    // The SDL id of the main window; 0 when headless or closed.
    std::uint32_t WindowId() const;
    // True while the main window is shown (not hidden, minimized or closed); false when headless.
    bool IsWindowShown() const;
    // The main window; null when headless.
    const std::shared_ptr<UI::Window>& MainWindow() const { return m_window; }

private:
    Dispatcher& m_dispatcher;
    Options m_options;
    std::unique_ptr<UI::SdlPlatform> m_platform;
    std::shared_ptr<UI::Window> m_window;
    std::atomic<bool> m_closeRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<int> m_exitCode{0};
};

} // namespace Ostrel
