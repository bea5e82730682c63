#include "app/notifications/UpdateToast.h"

namespace Ostrel {

UpdateToast::UpdateToast(uint8_t priority, int16_t lifetime, std::shared_ptr<IClock> clock)
    : ActionToast(ToastIconType::Update, {}, {}, NoAction(), priority, lifetime, std::move(clock)) {}

} // namespace Ostrel
