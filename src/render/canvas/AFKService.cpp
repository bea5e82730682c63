#include "render/canvas/AFKService.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "app/logging/Logger.h"
#include "platform/base/Clock.h"

namespace Ostrel::Rendering {

struct AFKService::Impl : std::enable_shared_from_this<Impl> {
    Impl(IClock& clock, std::function<bool()> isLoading, std::function<void()> purgeGpu)
        : Clock(clock), IsLoading(std::move(isLoading)), PurgeGpu(std::move(purgeGpu)), LastCleanup(clock.Now()) {}

    IClock& Clock;
    std::function<bool()> IsLoading;
    std::function<void()> PurgeGpu;
    Event<> IsAFKChanged;
    Event<> RefreshRender;
    std::atomic<std::uint32_t> Ticks{0};
    std::atomic<bool> CleanupDone{false};
    std::atomic<bool> IsAFK{false};
    std::atomic<int> Cleanups{0};
    // Held by every check for its whole run, and by the service's destructor while it stops them.
    std::mutex RunMutex;
    bool Stopped = false;
    IClock::TimePoint LastCleanup;
    std::uint32_t CheckedTicks = 0;
    TimerHandle Check;
    TimerHandle Wait;

    void Schedule() {
        Check = Clock.ScheduleAfter(CheckInterval, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->RunCheck();
        });
    }

    void SetAFK(bool value) {
        if (IsAFK.exchange(value) != value) IsAFKChanged.Raise();
    }

    bool CleanupDue() const { return Clock.Now() - LastCleanup > CleanupInterval && !CleanupDone.load(); }

    void RunCheck() {
        std::lock_guard lock(RunMutex);
        if (Stopped) return;
        const std::uint32_t ticks = Ticks.load();
        const bool idle = ticks == CheckedTicks;
        CheckedTicks = ticks;
        Schedule();
        if (!idle) return;
        SetAFK(true);
        if (!CleanupDue() || (IsLoading && IsLoading()) || Wait.IsPending()) return;
        Wait = Clock.ScheduleAfter(IdleWait, [weak = weak_from_this(), ticks] {
            if (auto self = weak.lock()) self->EndIdleWait(ticks);
        });
    }

    void EndIdleWait(std::uint32_t ticks) {
        std::lock_guard lock(RunMutex);
        if (Stopped || Ticks.load() != ticks || !CleanupDue()) return;
        LastCleanup = Clock.Now();
        CleanupDone = true;
        Logger::Log("Running a GC and GL cleanup on 20sec of AFK (once in 5min)", LogStatus::Info, "Render     ", 2);
        Cleanups.fetch_add(1);
        malloc_trim(0); // freed heap pages go back to the system
        RefreshRender.Raise();
        if (PurgeGpu) PurgeGpu();
        RefreshRender.Raise();
    }
};

AFKService::AFKService(IClock& clock, std::function<bool()> isLoading, std::function<void()> purgeGpu)
    : m_impl(std::make_shared<Impl>(clock, std::move(isLoading), std::move(purgeGpu))) {
    std::lock_guard lock(m_impl->RunMutex);
    m_impl->Schedule();
}

AFKService::~AFKService() {
    std::lock_guard lock(m_impl->RunMutex);
    m_impl->Stopped = true;
    m_impl->Check.Cancel();
    m_impl->Wait.Cancel();
}

void AFKService::Tick() {
    m_impl->Ticks.fetch_add(1);
    m_impl->CleanupDone = false;
    if (m_impl->IsAFK.load()) m_impl->SetAFK(false);
}

bool AFKService::IsAFK() const { return m_impl->IsAFK.load(); }
int AFKService::Cleanups() const { return m_impl->Cleanups.load(); }
Event<>& AFKService::IsAFKChanged() { return m_impl->IsAFKChanged; }
Event<>& AFKService::RefreshRender() { return m_impl->RefreshRender; }

} // namespace Ostrel::Rendering
