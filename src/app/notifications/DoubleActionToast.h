#pragma once
#include "app/notifications/ActionToast.h"

namespace Ostrel {

// An action toast with a second button.
class DoubleActionToast : public ActionToast {
public:
    DoubleActionToast(ToastIconType iconType, std::string message, std::string actionText, std::function<void()> action,
                      std::string secondActionText, std::function<void()> secondAction, uint8_t priority,
                      int16_t lifetime, std::shared_ptr<IClock> clock = nullptr)
        : ActionToast(iconType, std::move(message), std::move(actionText), std::move(action), priority, lifetime,
                      std::move(clock)),
          m_secondActionText(std::move(secondActionText)),
          m_secondAction(std::move(secondAction)) {}

    const std::string& SecondActionText() const { return m_secondActionText; }
    const std::function<void()>& SecondAction() const { return m_secondAction; }

private:
    std::string m_secondActionText;
    std::function<void()> m_secondAction;
};

} // namespace Ostrel
