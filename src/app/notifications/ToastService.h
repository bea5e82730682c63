#pragma once
#include "app/notifications/IToastService.h"
#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Ostrel {

class IAFKService;
class IClock;

// Keeps the queue of toasts and shows the one with the best score (Toast::Score; the earlier in
// the queue on a tie). While the queue holds toasts a timer ticks once a second on the clock and
// counts the shown toast down, unless it is pausable and the pointer is over it or the user is
// away; a toast whose lifetime runs out leaves at the next tick. A shown toast always stays at
// least three ticks. Only the shown toast counts down, so one pushed aside keeps its lifetime.
//
// Thread-safe. One lock guards the queue and the choice of the shown toast; ToastChanged is raised
// after the lock is released. The timer resumes on the executor that was current when the first
// Show started it (inline on the clock's thread when there was none).
class ToastService : public IToastService {
public:
    // afk may be null (never away). The system clock when none is given.
    explicit ToastService(std::shared_ptr<IAFKService> afk, std::shared_ptr<IClock> clock = nullptr);
    // Stops the timer; queued toasts are dropped.
    ~ToastService() override;
    ToastService(const ToastService&) = delete;
    ToastService& operator=(const ToastService&) = delete;

    // Drops the first queued toast equal to toast (same icon, priority and message) and the first
    // skippable one, appends toast, and starts the timer or chooses the shown toast again.
    void Show(std::shared_ptr<Toast> toast) override;
    // Removes the shown toast, sets its lifetime to 0 and shows the next; nothing when none is shown.
    void Skip() override;
    std::shared_ptr<Toast> CurrentToast() const override;
    Event<>& ToastChanged() override { return m_toastChanged; }
    bool IsPointerOver() const override { return m_isPointerOver; }
    void SetIsPointerOver(bool value) override { m_isPointerOver = value; }

    // A copy of the queue, in the order of Show.
    std::vector<std::shared_ptr<Toast>> Toasts() const;
    // The timer loop: running while the queue holds toasts, completed otherwise.
    Task<> TimerTask() const;

private:
    Task<> Timer();
    void HandleTick(const std::shared_ptr<Toast>& toast);
    // These run under m_lock and return whether CurrentToast changed.
    bool SwitchToastLocked();
    bool SetCurrentLocked(std::shared_ptr<Toast> toast);
    void ClearCancelledToastsLocked();
    void RemoveDuplicateLocked(const Toast& toast);
    void RemoveSkippableLocked();

    std::shared_ptr<IAFKService> m_afk;
    std::shared_ptr<IClock> m_clock;
    Event<> m_toastChanged;
    std::atomic<bool> m_isPointerOver{false};

    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Toast>> m_toasts;
    std::shared_ptr<Toast> m_current;
    bool m_timerRunning = false;
    Task<> m_timer;
    CancellationTokenSource m_stop;
};

} // namespace Ostrel
