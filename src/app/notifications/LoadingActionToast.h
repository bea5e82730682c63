#pragma once
#include "app/notifications/LoadingToast.h"

#include <functional>

namespace Ostrel {

// A loading toast with a button, for example to cancel the work.
class LoadingActionToast : public LoadingToast {
public:
    LoadingActionToast(std::string message, std::string actionText, std::function<void()> action,
                       CancellationToken token, uint8_t priority, std::shared_ptr<IClock> clock = nullptr)
        : LoadingToast(std::move(message), std::move(token), priority, std::move(clock)),
          m_actionText(std::move(actionText)),
          m_action(std::move(action)) {}

    const std::string& ActionText() const { return m_actionText; }
    const std::function<void()>& Action() const { return m_action; }

private:
    std::string m_actionText;
    std::function<void()> m_action;
};

} // namespace Ostrel
