#pragma once

#include <any>
#include <atomic>
#include <concepts>
#include <memory>

#include "mvvm/core/IRelayCommand.h"
#include "mvvm/core/RelayCommandCore.h"
#include "mvvm/core/WeakFunc.h"
#include "platform/base/Task.h"

namespace Ostrel {

// Like RelayCommand<>, for an execute callable that starts an asynchronous operation and returns its
// task. Execute returns once the operation has started; the command never looks at its outcome.
class RelayCommandAsync final : public IRelayCommand, public std::enable_shared_from_this<RelayCommandAsync> {
public:
    template <class TTarget, class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&, TTarget&> RelayCommandAsync(const std::shared_ptr<TTarget>& target,
                                                                   FExecute execute, FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakFunc<Task<>>>(target, target, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<bool>>(target, target, std::move(canExecute));
        }
    }

    template <class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&>
    explicit RelayCommandAsync(FExecute execute, FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakFunc<Task<>>>(nullptr, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<bool>>(nullptr, std::move(canExecute));
        }
    }

    ~RelayCommandAsync() override;

    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }
    bool CanExecute(const std::any& parameter) override;
    void Execute(const std::any& parameter) override;
    void TryRaiseCanExecuteChanged() override;
    void TryDispatchCanExecuteChanged() override;

private:
    std::unique_ptr<WeakFunc<Task<>>> m_execute;
    std::unique_ptr<WeakFunc<bool>> m_canExecute;
    CanExecuteChangedEvent m_canExecuteChanged;
    std::atomic<bool> m_lastResult{false};
};

} // namespace Ostrel
