#include "app/notifications/Toast.h"

#include "platform/base/Clock.h"

namespace Ostrel {

Toast::Toast(ToastIconType iconType, std::string message, uint8_t priority, int16_t lifetime,
             std::shared_ptr<IClock> clock)
    : m_message(std::move(message)),
      m_iconType(iconType),
      m_priority(priority),
      m_lifetime(std::make_shared<std::atomic<int16_t>>(lifetime)),
      m_clock(clock ? std::move(clock) : std::shared_ptr<IClock>(std::shared_ptr<IClock>(), &SystemClock::Instance())),
      m_createdAt(m_clock->UtcNow()) {}

double Toast::Score(std::chrono::system_clock::time_point now) const {
    return m_priority * 100.0 + std::chrono::duration<double>(now - m_createdAt).count();
}

} // namespace Ostrel
