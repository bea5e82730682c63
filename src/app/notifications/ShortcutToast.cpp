#include "app/notifications/ShortcutToast.h"

namespace Ostrel {

ShortcutToast::ShortcutToast(ToastIconType iconType, std::string message, std::string shortcut,
                             std::shared_ptr<IClock> clock)
    : ActionToast(iconType, std::move(message), std::move(shortcut), NoAction(), 1, 3, std::move(clock)) {}

} // namespace Ostrel
