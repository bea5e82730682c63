#include "mvvm/core/UiThreadDispatcher.h"

#include "platform/base/Dispatcher.h"

namespace Ostrel {

UiThreadDispatcher::UiThreadDispatcher() : m_dispatcher(Dispatcher::UIThread()) {}

UiThreadDispatcher::UiThreadDispatcher(Dispatcher& dispatcher) : m_dispatcher(dispatcher) {}

Task<> UiThreadDispatcher::Run(std::function<void()> action) { return m_dispatcher.Run(std::move(action)); }

} // namespace Ostrel
