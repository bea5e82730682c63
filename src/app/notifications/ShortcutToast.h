#pragma once
#include "app/notifications/ActionToast.h"

namespace Ostrel {

// A hint that shows a keyboard shortcut ("Alt+C") where an action toast has its button caption.
// Priority 1, lifetime 3; its button does nothing.
class ShortcutToast : public ActionToast {
public:
    ShortcutToast(ToastIconType iconType, std::string message, std::string shortcut,
                  std::shared_ptr<IClock> clock = nullptr);
};

} // namespace Ostrel
