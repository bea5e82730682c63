#include "mvvm/core/UiThreadDispatcher.h"

#include "platform/base/Dispatcher.h"

namespace Ostrel {

UiThreadDispatcher::UiThreadDispatcher() : m_dispatcher(Dispatcher::UIThread()) {}

UiThreadDispatcher::UiThreadDispatcher(Dispatcher& dispatcher) : m_dispatcher(dispatcher) {}

Task<> UiThreadDispatcher::Run(std::function<void()> action) {
    if (m_dispatcher.CheckAccess()) {
        action();
        return Task<>::CompletedTask();
    }
    return m_dispatcher.InvokeAsync(std::move(action), DispatcherPriority::Loaded);
}

} // namespace Ostrel
