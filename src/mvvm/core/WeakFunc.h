#pragma once

#include <atomic>
#include <concepts>
#include <memory>

#include "mvvm/core/WeakDelegateCore.h"

namespace Ostrel {

template <class... Ts>
class WeakFunc;

// A callable without argument returning TResult, kept weakly like WeakAction<> (same two paths).
// Execute yields the default of TResult (false, zero, empty) when nothing can be called and when a
// weakly held method throws; a strongly held callable's errors reach the caller.
template <class TResult>
class WeakFunc<TResult> {
public:
    template <class TTarget, class F>
    requires std::invocable<F&, TTarget&> WeakFunc(const std::shared_ptr<void>& owner,
                                                   const std::shared_ptr<TTarget>& target, F method)
        : m_state(Detail::MakeWeakPathState<TResult>(owner, target, std::move(method))) {}

    template <class F>
    requires std::invocable<F&> WeakFunc(const std::shared_ptr<void>& owner, F callable)
        : m_state(Detail::MakeStrongPathState<TResult>(owner, std::move(callable))) {}

    WeakFunc(const WeakFunc&) = delete;
    WeakFunc& operator=(const WeakFunc&) = delete;
    virtual ~WeakFunc() = default;

    virtual bool IsAlive() const { return Detail::IsAliveState(State().get()); }

    TResult Execute() { return Detail::ExecuteState<TResult>(State(), false); }

protected:
    explicit WeakFunc(std::shared_ptr<const Detail::WeakState> state) : m_state(std::move(state)) {}
    std::shared_ptr<const Detail::WeakState> State() const { return m_state.load(); }

private:
    std::atomic<std::shared_ptr<const Detail::WeakState>> m_state;
};

// A callable taking one T and returning TResult, kept weakly.
template <class T, class TResult>
class WeakFunc<T, TResult> final : public WeakFunc<TResult> {
public:
    template <class TTarget, class F>
    requires std::invocable<F&, TTarget&, const T&> WeakFunc(const std::shared_ptr<void>& owner,
                                                             const std::shared_ptr<TTarget>& target, F method)
        : WeakFunc<TResult>(Detail::MakeWeakPathState<TResult, const T&>(owner, target, std::move(method))) {}

    template <class F>
    requires std::invocable<F&, const T&> WeakFunc(const std::shared_ptr<void>& owner, F callable)
        : WeakFunc<TResult>(Detail::MakeStrongPathState<TResult, const T&>(owner, std::move(callable))) {}

    bool IsAlive() const override { return Detail::IsAliveState(this->State().get()); }

    TResult Execute(const T& argument) {
        return Detail::ExecuteState<TResult, const T&>(this->State(), false, argument);
    }
};

} // namespace Ostrel
