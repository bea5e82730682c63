#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/Exceptions.h"
#include "mvvm/core/ObservableObject.h"
#include "mvvm/core/RelayCommand.h"
#include "mvvm/core/RelayCommandAsync.h"
#include "mvvm/core/ValueEquality.h"

namespace Ostrel {

// Base of view models with a property store and a command cache. Both belong to the UI thread and
// are created on first use. Callers name the property whose accessor makes the call:
//
//     bool IsVisible() const { return Get<bool>("IsVisible"); }
//     void SetIsVisible(bool value) { Set(value, "IsVisible"); }
//     std::shared_ptr<IRelayCommand> OpenCommand() { return GetCommand(&MyViewModel::Open, "OpenCommand"); }
//
// Object values are held as std::shared_ptr. View models live in std::shared_ptr; their commands hold
// them weakly.
class ViewModelBase : public ObservableObject {
public:
    ViewModelBase();
    ~ViewModelBase() override;

    // The value stored under the name, or the default of T when none is. A value of another type is an
    // InvalidCastException; an empty name an ArgumentNullException.
    template <class T>
    T Get(std::string_view propertyName) const {
        const std::any* stored = FindValue(propertyName);
        if (!stored) return T();
        if (const T* value = std::any_cast<T>(stored)) return *value;
        throw InvalidCastException("The value of property '" + std::string(propertyName) +
                                   "' is not of the requested type.");
    }

    // The stored value when it is a non-empty T (for an optional T, also its underlying type), else
    // defaultValue: a property set to empty reads back as defaultValue.
    template <class T>
    T Get(const T& defaultValue, std::string_view propertyName) const {
        const std::any* stored = FindValue(propertyName);
        if (!stored) return defaultValue;
        if (auto value = Detail::TryGetValue<T>(*stored)) return *value;
        return defaultValue;
    }

    // Stores the value and notifies when it differs from the stored one (see Detail::ValueEquals; a
    // never-set property compares as the default of T) or when force is set. Returns whether it stored.
    template <class T>
    bool Set(const T& value, bool force, std::string_view propertyName) {
        T current = Get<T>(T(), propertyName);
        if (!force && Detail::ValueEquals(value, current)) return false;
        StoreValue(propertyName, std::any(value));
        RaisePropertyChanged(propertyName);
        return true;
    }

    template <class T>
    bool Set(const T& value, std::string_view propertyName) {
        return Set(value, false, propertyName);
    }

    // The command cached under the name, made on first use from an execute callable and an optional
    // can-execute callable. An execute returning Task<> makes a RelayCommandAsync, otherwise a
    // RelayCommand<>. Nameless calls share one entry.
    //
    // The callables (member functions of this view model, or lambdas, which may capture `this`) are
    // held weakly through this view model: once it is gone the command is disabled and calls nothing.
    // A view model not owned by a shared_ptr holds lambdas whole and member functions not at all.
    template <class FExecute, class FCanExecute>
    std::shared_ptr<IRelayCommand> GetCommand(FExecute execute, FCanExecute canExecute, std::string_view name) {
        return GetCommandCore(name, [&]() -> std::shared_ptr<IRelayCommand> {
            if constexpr (std::is_same_v<ExecuteResult<FExecute>, Task<>>)
                return MakeCommand<RelayCommandAsync>(execute, canExecute);
            else
                return MakeCommand<RelayCommand<>>(execute, canExecute);
        });
    }

    template <class FExecute>
    std::shared_ptr<IRelayCommand> GetCommand(FExecute execute, std::string_view name = {}) {
        return GetCommand(execute, nullptr, name);
    }

    // As above for callables taking one T; a command of another kind cached under the name is an
    // InvalidCastException.
    template <class T, class FExecute, class FCanExecute>
    std::shared_ptr<RelayCommand<T>> GetCommand(FExecute execute, FCanExecute canExecute, std::string_view name) {
        auto command = GetCommandCore(name, [&]() -> std::shared_ptr<IRelayCommand> {
            return MakeCommand<RelayCommand<T>>(execute, canExecute);
        });
        auto typed = std::dynamic_pointer_cast<RelayCommand<T>>(command);
        if (!typed) throw InvalidCastException("The command '" + std::string(name) + "' is of another kind.");
        return typed;
    }

    template <class T, class FExecute>
    std::shared_ptr<RelayCommand<T>> GetCommand(FExecute execute, std::string_view name = {}) {
        return GetCommand<T>(execute, nullptr, name);
    }

private:
    using CommandFactory = std::function<std::shared_ptr<IRelayCommand>()>;

    const std::any* FindValue(std::string_view propertyName) const;
    void StoreValue(std::string_view propertyName, std::any value);
    std::shared_ptr<IRelayCommand> GetCommandCore(std::string_view name, const CommandFactory& factory);

    template <class F>
    static auto ExecuteResultOf() {
        if constexpr (std::is_member_function_pointer_v<F>)
            return std::type_identity<std::invoke_result_t<F&, typename Detail::MemberPointerClass<F>::Type&>>();
        else if constexpr (std::is_invocable_v<F&>)
            return std::type_identity<std::invoke_result_t<F&>>();
        else
            return std::type_identity<void>();
    }
    template <class F>
    using ExecuteResult = typename decltype(ExecuteResultOf<F>())::type;

    // A callable run on this view model: member functions on it, other callables as they are.
    template <class F>
    static auto OnSelf(F callable) {
        return [callable = std::move(callable)](ObservableObject& self, const auto&... args) -> decltype(auto) {
            if constexpr (std::is_member_function_pointer_v<F>) {
                using Class = typename Detail::MemberPointerClass<F>::Type;
                if constexpr (std::is_base_of_v<ObservableObject, Class>)
                    return std::invoke(callable, static_cast<Class&>(self), args...);
                else
                    return std::invoke(callable, dynamic_cast<Class&>(self), args...);
            } else {
                return std::invoke(callable, args...);
            }
        };
    }

    template <class TCommand, class FExecute, class FCanExecute>
    std::shared_ptr<TCommand> MakeCommand(FExecute& execute, FCanExecute& canExecute) {
        Detail::CheckedExecute(execute);
        std::shared_ptr<ObservableObject> self = weak_from_this().lock();
        if (!self) {
            if constexpr (std::is_member_function_pointer_v<FExecute>)
                return std::make_shared<TCommand>(std::shared_ptr<ObservableObject>(), OnSelf(execute), nullptr);
            else
                return std::make_shared<TCommand>(execute, canExecute);
        }
        if constexpr (std::is_same_v<FCanExecute, std::nullptr_t>) {
            return std::make_shared<TCommand>(self, OnSelf(execute));
        } else {
            if (Detail::IsAbsent(canExecute)) return std::make_shared<TCommand>(self, OnSelf(execute));
            return std::make_shared<TCommand>(self, OnSelf(execute), OnSelf(canExecute));
        }
    }

    std::unique_ptr<std::map<std::string, std::any, std::less<>>> m_values;
    std::unique_ptr<std::map<std::string, std::shared_ptr<IRelayCommand>, std::less<>>> m_commands;
};

} // namespace Ostrel
