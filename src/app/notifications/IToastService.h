#pragma once
#include "platform/base/Event.h"

#include <memory>

namespace Ostrel {

class Toast;

// Queues toasts and shows the best one at a time (resolved from the service container).
class IToastService {
public:
    virtual ~IToastService() = default;

    // Queues toast; see ToastService. Any thread.
    virtual void Show(std::shared_ptr<Toast> toast) = 0;
    // Closes the shown toast at once. Any thread.
    virtual void Skip() = 0;
    // The toast shown, or null.
    virtual std::shared_ptr<Toast> CurrentToast() const = 0;
    // Raised when CurrentToast changes, on the thread that changed it.
    virtual Event<>& ToastChanged() = 0;
    // Set by the toast view while the pointer is over the toast; pauses pausable countdowns.
    virtual bool IsPointerOver() const = 0;
    virtual void SetIsPointerOver(bool value) = 0;
};

} // namespace Ostrel
