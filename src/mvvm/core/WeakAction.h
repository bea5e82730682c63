#pragma once

#include <any>
#include <atomic>
#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "mvvm/core/AnyValue.h"
#include "mvvm/core/IWeakAction.h"
#include "mvvm/core/WeakDelegateCore.h"

namespace Ostrel {

template <class... T>
class WeakAction;

// A callable without argument or result, kept without keeping its target alive.
//
// Weak path (a member function, or a callable taking the target): the target and the owner are
// held weakly; the method runs only while the owner exists and the target can be resolved, and an
// error it throws is logged and dropped. Strong path (a free function or a self-contained lambda):
// the callable is held whole and always runs, its errors reach the caller; an owner, when given,
// decides IsAlive only.
//
// IsAlive, Owner, Execute and MarkForDeletion may run on different threads at once.
template <>
class WeakAction<> {
public:
    template <class TTarget, class F>
    requires std::invocable<F&, TTarget&> WeakAction(const std::shared_ptr<void>& owner,
                                                     const std::shared_ptr<TTarget>& target, F method)
        : m_state(Detail::MakeWeakPathState<void>(owner, target, std::move(method))) {}

    template <class F>
    requires std::invocable<F&> WeakAction(const std::shared_ptr<void>& owner, F callable)
        : m_state(Detail::MakeStrongPathState<void>(owner, std::move(callable))) {}

    WeakAction(const WeakAction&) = delete;
    WeakAction& operator=(const WeakAction&) = delete;
    virtual ~WeakAction();

    // True while the owner exists; a strong callable without owner is alive until MarkForDeletion.
    virtual bool IsAlive() const;

    // The owner while it exists; nothing when none was stored or it is gone.
    std::shared_ptr<void> Owner() const;

    // Calls the callable (see the class comment). When the delegate is not alive, signals an attached
    // debugger and returns.
    void Execute();

    // Drops every reference: afterwards IsAlive is false and nothing is called. Final.
    void MarkForDeletion();

protected:
    explicit WeakAction(std::shared_ptr<const Detail::WeakState> state);
    std::shared_ptr<const Detail::WeakState> State() const { return m_state.load(); }

private:
    std::atomic<std::shared_ptr<const Detail::WeakState>> m_state;
};

// A callable taking one T, kept weakly like WeakAction<>. The messenger keeps one per registration.
template <class T>
class WeakAction<T> final : public WeakAction<>, public IWeakAction {
public:
    template <class TTarget, class F>
    requires std::invocable<F&, TTarget&, const T&> WeakAction(const std::shared_ptr<void>& owner,
                                                               const std::shared_ptr<TTarget>& target, F method)
        : WeakAction<>(Detail::MakeWeakPathState<void, const T&>(owner, target, std::move(method))) {}

    template <class F>
    requires std::invocable<F&, const T&> WeakAction(const std::shared_ptr<void>& owner, F callable)
        : WeakAction<>(Detail::MakeStrongPathState<void, const T&>(owner, std::move(callable))) {}

    bool IsAlive() const override { return Detail::IsAliveState(State().get()); }

    // Identifies the method: equal for delegates built from the same method; nothing once marked.
    std::optional<std::string> MethodName() const {
        auto state = State();
        if (!state) return std::nullopt;
        return state->MethodName;
    }

    void Execute(const T& argument) { Detail::ExecuteState<void, const T&>(State(), false, argument); }

    // Executes with the argument when it holds a T (for an optional T, also its underlying type);
    // anything else, an empty argument included, is ignored.
    void Invoke(const std::any& argument) override {
        if (auto value = Detail::TryGetValue<T>(argument)) Execute(*value);
    }
};

} // namespace Ostrel
