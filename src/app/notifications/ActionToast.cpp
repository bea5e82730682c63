#include "app/notifications/ActionToast.h"

namespace Ostrel {

const std::function<void()>& ActionToast::NoAction() {
    static const std::function<void()> action = [] {};
    return action;
}

} // namespace Ostrel
