#include "app/notifications/LoadingToast.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

LoadingToast::LoadingToast(std::string message, CancellationToken token, uint8_t priority,
                           std::shared_ptr<IClock> clock)
    : Toast(ToastIconType::None, std::move(message), priority, 10, std::move(clock)), m_token(std::move(token)) {
    SetPausable(false);
    m_watch = WatchToken(LifetimeCell(), m_token, Clock());
}

Task<> LoadingToast::WatchToken(std::weak_ptr<std::atomic<int16_t>> lifetime, CancellationToken token,
                                std::shared_ptr<IClock> clock) {
    using namespace std::chrono_literals;
    while (!token.IsCancellationRequested()) {
        bool waited = true;
        try {
            co_await clock->Delay(300ms, token);
        } catch (const OperationCanceledException&) {
            waited = false;
        }
        auto cell = lifetime.lock();
        if (!cell) co_return; // the toast is gone
        if (waited) cell->store(10);
    }
    if (auto cell = lifetime.lock()) cell->store(0);
}

} // namespace Ostrel
