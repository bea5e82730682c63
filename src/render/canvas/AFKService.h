#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/base/Event.h"

namespace Ostrel {
class IClock;
}

namespace Ostrel::Rendering {

// Notices when the user has stopped touching the canvas and, once in a while, uses a long idle period to give
// memory back: after 5 s without activity the user is away (IsAFK); after 55 s more, at most once every 5 minutes
// and never while the current document loads, the cleanup runs. Tick comes from the UI thread, the checks run on
// the clock's timer thread; the events are raised on either. Once destroyed, no check runs any more.
class AFKService {
public:
    static constexpr auto CheckInterval = std::chrono::milliseconds(5000);
    static constexpr auto IdleWait = std::chrono::milliseconds(55000);
    static constexpr auto CleanupInterval = std::chrono::milliseconds(300000);

    // isLoading: whether the current document is loading (none: never). purgeGpu: frees the render thread's
    // unused drawing resources; the caller routes it through the render pipe (none: nothing to purge).
    AFKService(IClock& clock, std::function<bool()> isLoading, std::function<void()> purgeGpu);
    ~AFKService();
    AFKService(const AFKService&) = delete;
    AFKService& operator=(const AFKService&) = delete;

    // Activity: a pointer move, wheel step or touch-pad gesture.
    void Tick();
    bool IsAFK() const;
    // Cleanups run so far.
    int Cleanups() const;

    Event<>& IsAFKChanged();
    // Raised before and after the drawing resources are purged: the canvas asks for a new frame.
    Event<>& RefreshRender();

private:
    struct Impl;
    // Shared with the clock's callbacks, which may still be under way while the service goes away.
    std::shared_ptr<Impl> m_impl;
};

} // namespace Ostrel::Rendering
