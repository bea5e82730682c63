#pragma once
// Shared state and steps of the weak delegates (WeakAction, WeakFunc). Not for direct use.

#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "mvvm/core/BreakIntoDebugger.h"

namespace Ostrel::Detail {

// What a weak delegate stores. Immutable once built; a delegate swaps the whole state atomically
// (MarkForDeletion swaps in nothing), so a reader sees all references or none, never a torn value.
struct WeakState {
    const std::type_info* Signature = nullptr;          // the R(A...) of Callables
    std::optional<std::weak_ptr<void>> TargetReference; // stored on the weak path only
    std::optional<std::weak_ptr<void>> OwnerReference;  // stored on the weak path, or when an owner was given
    std::string MethodName;
    bool HasStrongCallable = false;
    std::shared_ptr<const void> Callables; // WeakCallables<R(A...)>
};

template <class Sig>
struct WeakCallables;

template <class R, class... A>
struct WeakCallables<R(A...)> {
    std::function<R(A...)> StrongCallable;       // the whole callable (strong path)
    std::function<R(void*, A...)> UnboundMethod; // the method, called on a target given at call time (weak path)
};

// IsAlive over a state: a strong callable is alive unless its owner (when one is stored) is gone;
// a weak-path delegate is alive exactly while its owner exists.
bool IsAliveState(const WeakState* state);

// The owner while it exists, else nothing.
std::shared_ptr<void> OwnerOf(const WeakState* state);

// Reports an error thrown by a weakly held method through the process-wide error logger, then
// signals an attached debugger. The error itself is dropped.
void ReportDroppedError(const char* what);

template <class T>
struct MemberPointerClass {};
template <class M, class C>
struct MemberPointerClass<M C::*> {
    using Type = C;
};

// A name that is equal for callables built from the same method: member and function pointers by
// their value, other callables (lambdas) by their type, which is unique per lambda expression.
template <class F>
std::string MethodNameOf(const F& callable) {
    if constexpr (std::is_member_function_pointer_v<F> || std::is_pointer_v<F>) {
        unsigned char bytes[sizeof(F)];
        std::memcpy(bytes, &callable, sizeof(F));
        std::string name = typeid(F).name();
        name += '@';
        static const char* digits = "0123456789abcdef";
        for (unsigned char b : bytes) {
            name += digits[b >> 4];
            name += digits[b & 15];
        }
        return name;
    } else if constexpr (requires { callable.target_type(); }) {
        return callable.target_type().name();
    } else {
        return typeid(F).name();
    }
}

template <class F>
bool IsNullCallable(const F& callable) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
        return callable == nullptr;
    else if constexpr (requires { callable.target_type(); })
        return !static_cast<bool>(callable); // an empty std::function
    else
        return false;
}

[[noreturn]] void ThrowMissingCallable(const char* paramName);

// Weak path: `method` (a member function of TTarget or a callable taking TTarget&) runs on `target`,
// which is held weakly, as is the owner (an absent owner reads empty from the start).
template <class R, class... A, class TTarget, class F>
std::shared_ptr<const WeakState> MakeWeakPathState(const std::shared_ptr<void>& owner,
                                                   const std::shared_ptr<TTarget>& target, F method) {
    if (IsNullCallable(method)) ThrowMissingCallable("method");
    auto callables = std::make_shared<WeakCallables<R(A...)>>();
    std::string name = MethodNameOf(method);
    callables->UnboundMethod = [m = std::move(method)](void* t, A... args) -> R {
        if constexpr (std::is_void_v<R>)
            std::invoke(m, *static_cast<TTarget*>(t), std::forward<A>(args)...);
        else
            return static_cast<R>(std::invoke(m, *static_cast<TTarget*>(t), std::forward<A>(args)...));
    };
    auto state = std::make_shared<WeakState>();
    state->Signature = &typeid(R(A...));
    state->TargetReference = std::weak_ptr<void>(target);
    state->OwnerReference = std::weak_ptr<void>(owner);
    state->MethodName = std::move(name);
    state->Callables = std::move(callables);
    return state;
}

// Strong path: a free function or a self-contained callable, held whole; an owner, when given,
// decides IsAlive only.
template <class R, class... A, class F>
std::shared_ptr<const WeakState> MakeStrongPathState(const std::shared_ptr<void>& owner, F callable) {
    if (IsNullCallable(callable)) ThrowMissingCallable("callable");
    auto callables = std::make_shared<WeakCallables<R(A...)>>();
    std::string name = MethodNameOf(callable);
    callables->StrongCallable = std::move(callable);
    auto state = std::make_shared<WeakState>();
    state->Signature = &typeid(R(A...));
    if (owner) state->OwnerReference = std::weak_ptr<void>(owner);
    state->MethodName = std::move(name);
    state->HasStrongCallable = true;
    state->Callables = std::move(callables);
    return state;
}

// The call of Execute: the strong callable unchecked (its errors reach the caller); otherwise the
// method on the resolved target while alive, its errors reported and dropped, the default result
// when nothing is called.
template <class R, class... A>
R ExecuteState(const std::shared_ptr<const WeakState>& state, bool signalWhenDead, A... args) {
    const WeakCallables<R(A...)>* callables = nullptr;
    if (state && state->Signature && *state->Signature == typeid(R(A...)))
        callables = static_cast<const WeakCallables<R(A...)>*>(state->Callables.get());
    if (callables && callables->StrongCallable) return callables->StrongCallable(std::forward<A>(args)...);

    // Resolve the target first and keep it until the call returns, so it cannot go in between.
    std::shared_ptr<void> target;
    if (state && state->TargetReference) target = state->TargetReference->lock();
    if (!IsAliveState(state.get())) {
        if (signalWhenDead) BreakIntoDebugger();
        return R();
    }
    if (callables && callables->UnboundMethod && target) {
        try {
            return callables->UnboundMethod(target.get(), std::forward<A>(args)...);
        } catch (const std::exception& error) {
            ReportDroppedError(error.what());
        } catch (...) {
            ReportDroppedError("unknown error");
        }
    }
    return R();
}

} // namespace Ostrel::Detail
