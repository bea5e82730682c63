#pragma once
#include "app/notifications/Toast.h"

#include <functional>

namespace Ostrel {

// A toast with one button.
class ActionToast : public Toast {
public:
    ActionToast(ToastIconType iconType, std::string message, std::string actionText, std::function<void()> action,
                uint8_t priority, int16_t lifetime, std::shared_ptr<IClock> clock = nullptr)
        : Toast(iconType, std::move(message), priority, lifetime, std::move(clock)),
          m_actionText(std::move(actionText)),
          m_action(std::move(action)) {}

    // The button caption.
    const std::string& ActionText() const { return m_actionText; }
    // Run when the button is pressed.
    const std::function<void()>& Action() const { return m_action; }

    // The shared action of buttons that the view handles itself.
    static const std::function<void()>& NoAction();

private:
    std::string m_actionText;
    std::function<void()> m_action;
};

} // namespace Ostrel
