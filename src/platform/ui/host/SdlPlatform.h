// Windows over SDL2 on the UI thread: creates window implementations, turns SDL's events into the
// toolkit's raw input and window notifications, presents the compositor's frames and waits for events.
// Use from the UI thread only (SDL's main thread); Wake may be called from any thread.
#pragma once

#include "platform/ui/host/ITopLevelImpl.h"

#include <chrono>
#include <memory>
#include <string>

namespace Ostrel {
class Dispatcher;
}

namespace Ostrel::UI {

class SdlPlatform {
public:
    // Starts SDL's video; InvalidOperationException when no window system can be reached.
    explicit SdlPlatform(Dispatcher& dispatcher);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // A hidden window of that client size (device-independent units) and title.
    std::unique_ptr<IWindowImpl> CreateWindowImpl(const std::string& title, Size clientSize);

    // Handles every event waiting now; true when there was one.
    bool PumpEvents();
    // Waits until SDL has events, Wake is called or timeout passes.
    void WaitForEvents(std::chrono::milliseconds timeout);
    // Ends a WaitForEvents; thread-safe.
    void Wake();
    // The user or the system asked the application to quit (all windows closed, a signal).
    bool QuitRequested() const;

    // The SDL id of an implementation's window (0 for none).
    static std::uint32_t WindowIdOf(const IWindowImpl& impl);

    // The platform's state (its window implementations live in its source file).
    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel::UI
