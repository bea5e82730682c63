#pragma once
#include "app/notifications/Toast.h"
#include "platform/base/Cancellation.h"
#include "platform/base/Task.h"

namespace Ostrel {

// A toast with a busy indicator that stands for running work. Not pausable; it stays while its
// token is live (a watch refreshes its lifetime to 10 every 300 ms) and goes within a tick of the
// token's cancellation. The watch ends with the cancellation or with the toast.
class LoadingToast : public Toast {
public:
    LoadingToast(std::string message, CancellationToken token, uint8_t priority,
                 std::shared_ptr<IClock> clock = nullptr);

    const CancellationToken& Token() const { return m_token; }
    // The running token watch; completes once the token is canceled or the toast is gone.
    Task<> TokenWatch() const { return m_watch; }

protected:
    // The watch shared by the loading kinds.
    static Task<> WatchToken(std::weak_ptr<std::atomic<int16_t>> lifetime, CancellationToken token,
                             std::shared_ptr<IClock> clock);

private:
    CancellationToken m_token;
    Task<> m_watch;
};

} // namespace Ostrel
