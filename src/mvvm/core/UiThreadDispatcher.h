#pragma once

#include <functional>

#include "mvvm/core/IDispatcher.h"

namespace Ostrel {

class Dispatcher;

// IDispatcher over the platform's UI dispatcher: runs an action at once on the UI thread, otherwise
// queues it above layout and render, in call order. The platform dispatcher must outlive this object.
class UiThreadDispatcher final : public IDispatcher {
public:
    // Over the process-wide UI dispatcher.
    UiThreadDispatcher();
    explicit UiThreadDispatcher(Dispatcher& dispatcher);

    // Errors of an action run at once reach the caller; those of a queued action fault the task.
    Task<> Run(std::function<void()> action) override;

private:
    Dispatcher& m_dispatcher;
};

} // namespace Ostrel
