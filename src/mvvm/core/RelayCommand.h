#pragma once

#include <any>
#include <atomic>
#include <concepts>
#include <memory>

#include "mvvm/core/IRelayCommand.h"
#include "mvvm/core/RelayCommandCore.h"
#include "mvvm/core/WeakAction.h"
#include "mvvm/core/WeakFunc.h"

namespace Ostrel {

template <class... T>
class RelayCommand;

// A command over an execute callable and an optional can-execute callable, both without argument.
//
// Built from a target and its member functions, the callables are held weakly (the target is their
// owner): a command never keeps its view model alive, and once the view model is gone CanExecute is
// false (with a can-execute) and Execute does nothing. Built from self-contained callables (free
// functions, lambdas owning what they capture) they are held whole. Execute re-asks CanExecute first.
template <>
class RelayCommand<> final : public IRelayCommand, public std::enable_shared_from_this<RelayCommand<>> {
public:
    template <class TTarget, class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&, TTarget&> RelayCommand(const std::shared_ptr<TTarget>& target, FExecute execute,
                                                              FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakAction<>>(target, target, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<bool>>(target, target, std::move(canExecute));
        }
    }

    template <class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&>
    explicit RelayCommand(FExecute execute, FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakAction<>>(nullptr, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<bool>>(nullptr, std::move(canExecute));
        }
    }

    ~RelayCommand() override;

    // A command that does nothing and is never enabled; lives for the whole process.
    static const std::shared_ptr<RelayCommand<>>& Empty();

    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }

    // True without a can-execute callable; else its answer (false once its target is gone). Remembered
    // as the last result. The parameter is ignored.
    bool CanExecute(const std::any& parameter) override;
    void Execute(const std::any& parameter) override;
    void TryRaiseCanExecuteChanged() override;
    void TryDispatchCanExecuteChanged() override;

private:
    std::unique_ptr<WeakAction<>> m_execute;
    std::unique_ptr<WeakFunc<bool>> m_canExecute;
    CanExecuteChangedEvent m_canExecuteChanged;
    std::atomic<bool> m_lastResult{false};
};

// A command whose callables take one T, converted from the command parameter (see
// Detail::ConvertParameter; a parameter it does not accept is an InvalidCastException).
template <class T>
class RelayCommand<T> final : public IRelayCommand, public std::enable_shared_from_this<RelayCommand<T>> {
public:
    template <class TTarget, class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&, TTarget&, const T&> RelayCommand(const std::shared_ptr<TTarget>& target,
                                                                        FExecute execute,
                                                                        FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakAction<T>>(target, target, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<T, bool>>(target, target, std::move(canExecute));
        }
    }

    template <class FExecute, class FCanExecute = std::nullptr_t>
    requires std::invocable<FExecute&, const T&>
    explicit RelayCommand(FExecute execute, FCanExecute canExecute = nullptr)
        : m_execute(std::make_unique<WeakAction<T>>(nullptr, Detail::CheckedExecute(std::move(execute)))) {
        if constexpr (!std::is_same_v<FCanExecute, std::nullptr_t>) {
            if (!Detail::IsAbsent(canExecute))
                m_canExecute = std::make_unique<WeakFunc<T, bool>>(nullptr, std::move(canExecute));
        }
    }

    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }

    // True without a can-execute callable (the parameter is then not looked at); nothing is remembered.
    bool CanExecute(const std::any& parameter) override {
        if (!m_canExecute) return true;
        return m_canExecute->Execute(Detail::ConvertParameter<T>(parameter));
    }

    void Execute(const std::any& parameter) override {
        if (CanExecute(parameter)) m_execute->Execute(Detail::ConvertParameter<T>(parameter));
    }

    // Raises whenever a can-execute callable is held; the answer is not compared.
    void TryRaiseCanExecuteChanged() override {
        if (m_canExecute && m_canExecuteChanged.HandlerCount() > 0) m_canExecuteChanged.Raise(*this);
    }

    void TryDispatchCanExecuteChanged() override {
        if (!m_canExecute) return;
        std::shared_ptr<const void> self = this->weak_from_this().lock();
        Detail::DispatchRaise(std::move(self), [this] { m_canExecuteChanged.Raise(*this); });
    }

private:
    std::unique_ptr<WeakAction<T>> m_execute;
    std::unique_ptr<WeakFunc<T, bool>> m_canExecute;
    CanExecuteChangedEvent m_canExecuteChanged;
};

} // namespace Ostrel
