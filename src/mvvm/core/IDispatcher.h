#pragma once

#include <functional>

#include "platform/base/Task.h"

namespace Ostrel {

// How view models reach the UI thread.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;

    // Runs the action on the UI thread: at once when called there (the task is then complete), else
    // queued; the task completes when the action has run. Never waits.
    virtual Task<> Run(std::function<void()> action) = 0;
};

} // namespace Ostrel
