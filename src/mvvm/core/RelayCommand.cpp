#include "mvvm/core/RelayCommand.h"

namespace Ostrel {

RelayCommand<>::~RelayCommand() = default;

const std::shared_ptr<RelayCommand<>>& RelayCommand<>::Empty() {
    // Self-contained callables without owner: the command is never disabled by a target going away.
    static const std::shared_ptr<RelayCommand<>> empty = std::make_shared<RelayCommand<>>([] {}, [] { return false; });
    return empty;
}

bool RelayCommand<>::CanExecute(const std::any&) {
    bool result = !m_canExecute || m_canExecute->Execute();
    m_lastResult.store(result, std::memory_order_relaxed);
    return result;
}

void RelayCommand<>::Execute(const std::any& parameter) {
    if (CanExecute(parameter)) m_execute->Execute();
}

void RelayCommand<>::TryRaiseCanExecuteChanged() {
    bool old = m_lastResult.load(std::memory_order_relaxed);
    if (CanExecute(std::any()) != old) m_canExecuteChanged.Raise(*this);
}

void RelayCommand<>::TryDispatchCanExecuteChanged() {
    bool old = m_lastResult.load(std::memory_order_relaxed);
    if (CanExecute(std::any()) == old) return;
    Detail::DispatchRaise(weak_from_this().lock(), [this] { m_canExecuteChanged.Raise(*this); });
}

} // namespace Ostrel
