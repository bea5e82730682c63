#pragma once
#include "app/notifications/ActionToast.h"

namespace Ostrel {

// Announces a new application version. Message and caption are empty: the view shows its own
// localized texts. Its button does nothing; the view wires the update commands.
class UpdateToast : public ActionToast {
public:
    UpdateToast(uint8_t priority, int16_t lifetime, std::shared_ptr<IClock> clock = nullptr);

    // Keeps the toast ten ticks longer.
    void Continue() { SetLifetime(static_cast<int16_t>(Lifetime() + 10)); }
};

} // namespace Ostrel
