#include "mvvm/core/RelayCommandAsync.h"

namespace Ostrel {

RelayCommandAsync::~RelayCommandAsync() = default;

bool RelayCommandAsync::CanExecute(const std::any&) {
    bool result = !m_canExecute || m_canExecute->Execute();
    m_lastResult.store(result, std::memory_order_relaxed);
    return result;
}

void RelayCommandAsync::Execute(const std::any& parameter) {
    if (CanExecute(parameter)) m_execute->Execute();
}

void RelayCommandAsync::TryRaiseCanExecuteChanged() {
    bool old = m_lastResult.load(std::memory_order_relaxed);
    if (CanExecute(std::any()) != old) m_canExecuteChanged.Raise(*this);
}

void RelayCommandAsync::TryDispatchCanExecuteChanged() {
    bool old = m_lastResult.load(std::memory_order_relaxed);
    if (CanExecute(std::any()) == old) return;
    Detail::DispatchRaise(weak_from_this().lock(), [this] { m_canExecuteChanged.Raise(*this); });
}

} // namespace Ostrel
