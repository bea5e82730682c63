#include "app/notifications/ToastService.h"

#include "app/notifications/IAFKService.h"
#include "app/notifications/Toast.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace Ostrel {

ToastService::ToastService(std::shared_ptr<IAFKService> afk, std::shared_ptr<IClock> clock)
    : m_afk(std::move(afk)),
      m_clock(clock ? std::move(clock) : std::shared_ptr<IClock>(std::shared_ptr<IClock>(), &SystemClock::Instance())),
      m_timer(Task<>::CompletedTask()) {}

ToastService::~ToastService() {
    // Ends a waiting timer loop; it touches nothing of this object once its wait is canceled.
    m_stop.Cancel();
}

void ToastService::Show(std::shared_ptr<Toast> toast) {
    if (!toast) throw ArgumentNullException("toast");
    bool startTimer = false;
    bool changed = false;
    {
        std::lock_guard lock(m_lock);
        RemoveDuplicateLocked(*toast);
        RemoveSkippableLocked();
        m_toasts.push_back(std::move(toast));
        if (!m_timerRunning)
            m_timerRunning = startTimer = true;
        else
            changed = SwitchToastLocked();
    }
    if (startTimer) {
        Task<> timer = Timer();
        std::lock_guard lock(m_lock);
        if (!timer.IsCompleted() || !m_timerRunning) m_timer = std::move(timer);
    } else if (changed) {
        m_toastChanged.Raise();
    }
}

void ToastService::Skip() {
    bool changed = false;
    {
        std::lock_guard lock(m_lock);
        if (!m_current) return;
        auto skipped = m_current;
        std::erase(m_toasts, skipped);
        skipped->SetLifetime(0);
        changed = SwitchToastLocked();
    }
    if (changed) m_toastChanged.Raise();
}

std::shared_ptr<Toast> ToastService::CurrentToast() const {
    std::lock_guard lock(m_lock);
    return m_current;
}

std::vector<std::shared_ptr<Toast>> ToastService::Toasts() const {
    std::lock_guard lock(m_lock);
    return m_toasts;
}

Task<> ToastService::TimerTask() const {
    std::lock_guard lock(m_lock);
    return m_timer;
}

Task<> ToastService::Timer() {
    using namespace std::chrono_literals;
    CancellationToken stop = m_stop.Token();
    try {
        for (;;) {
            bool changed = false;
            bool ended = false;
            {
                std::lock_guard lock(m_lock);
                if (m_toasts.empty()) {
                    changed = SetCurrentLocked(nullptr);
                    // Cleared under the same lock that Show tests it under, so no toast is left
                    // without a timer.
                    m_timerRunning = false;
                    ended = true;
                } else {
                    changed = SwitchToastLocked();
                }
            }
            if (changed) m_toastChanged.Raise();
            if (ended) co_return;

            bool stopped = false;
            try {
                co_await m_clock->Delay(1s, stop);
            } catch (const OperationCanceledException&) {
                stopped = true;
            }
            if (stopped) co_return; // the service is being destroyed: touch nothing of it

            if (auto current = CurrentToast()) HandleTick(current);
        }
    } catch (...) {
        // A failing ToastChanged handler ends the loop; the next Show starts a new one.
        {
            std::lock_guard lock(m_lock);
            m_timerRunning = false;
        }
        throw;
    }
}

void ToastService::HandleTick(const std::shared_ptr<Toast>& toast) {
    int16_t lifetime = toast->Lifetime();
    if (lifetime > 0) {
        bool paused = toast->Pausable() && (m_isPointerOver || (m_afk && m_afk->IsAFK()));
        if (!paused) toast->SetLifetime(static_cast<int16_t>(lifetime - 1));
        return;
    }
    std::lock_guard lock(m_lock);
    if (auto it = std::find(m_toasts.begin(), m_toasts.end(), toast); it != m_toasts.end()) m_toasts.erase(it);
}

bool ToastService::SwitchToastLocked() {
    ClearCancelledToastsLocked();
    auto now = m_clock->UtcNow();
    std::shared_ptr<Toast> best;
    double bestScore = 0;
    for (const auto& toast : m_toasts) {
        double score = toast->Score(now);
        if (!best || score > bestScore) {
            best = toast;
            bestScore = score;
        }
    }
    return SetCurrentLocked(std::move(best));
}

bool ToastService::SetCurrentLocked(std::shared_ptr<Toast> toast) {
    if (toast == m_current) return false;
    m_current = std::move(toast);
    // Every toast that is shown stays at least three ticks.
    if (m_current && m_current->Lifetime() < 3) m_current->SetLifetime(3);
    return true;
}

void ToastService::ClearCancelledToastsLocked() {
    std::erase_if(m_toasts, [](const std::shared_ptr<Toast>& toast) { return toast->Lifetime() <= 0; });
}

void ToastService::RemoveDuplicateLocked(const Toast& toast) {
    auto it = std::find_if(m_toasts.begin(), m_toasts.end(), [&](const std::shared_ptr<Toast>& queued) {
        return queued->IconType() == toast.IconType() && queued->Priority() == toast.Priority() &&
               queued->Message() == toast.Message();
    });
    if (it != m_toasts.end()) m_toasts.erase(it);
}

void ToastService::RemoveSkippableLocked() {
    auto it = std::find_if(m_toasts.begin(), m_toasts.end(),
                           [](const std::shared_ptr<Toast>& queued) { return queued->Skippable(); });
    if (it != m_toasts.end()) m_toasts.erase(it);
}

} // namespace Ostrel
