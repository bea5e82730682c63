#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/contracts/ICommand.h"
#include "undo/OpBase.h"
#include "undo/PostActionStates.h"
#include "undo/base/UndoOperation.h"

namespace Ostrel::OpCommands {

// The process-wide way of running an action on the UI thread, set once by the application object; while it
// is unset, notifications are raised on the calling thread.
class CommandUiHook {
public:
    CommandUiHook() = delete;
    static void Set(std::function<void(std::function<void()>)> hook);
    static void Run(std::function<void()> action);
};

// The render pipe as commands use it: Push runs at once on the render thread (or without a pipe) and queues
// otherwise; Add always queues for the next frame (runs at once without a pipe).
class CommandPipe {
public:
    CommandPipe() = delete;
    static void Push(std::function<void()> action);
    static void Add(std::function<void()> action);
};

// A command without a parameter that remembers the answer it gave through the command interface.
class OpCommandBase : public Undo::OpBase, public ICommand {
public:
    virtual bool CanExecute() = 0;
    virtual void Execute() = 0;

    // ICommand: the parameter is ignored. CanExecute stores its answer; Execute does not ask first.
    bool CanExecute(const std::any& parameter) override;
    void Execute(const std::any& parameter) override;
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }
    Event<ICommand&>& Executed() { return m_executed; }

    // Executes when CanExecute holds; the stored answer stays.
    bool TryExecute();
    // Raises CanExecuteChanged on this thread when the answer differs from the stored one.
    void TryRaiseCanExecuteChanged();
    // The same, raised through the UI hook.
    void TryDispatchCanExecuteChanged();
    void RaiseExecuted() { m_executed.Raise(*this); }

protected:
    // Inside the perform step of a command that moved layers out of their parents: the plain groups among
    // the parents left without children, widened by the empty-group rule, are removed from their parents.
    // Their create states go to the front of the operation's start list, so undo re-creates them before
    // it moves the layers back. Returns the removed groups.
    static Undo::LayerList RemoveEmptiedGroups(UndoBase::UndoOperation& op, const Undo::LayerList& parents);

private:
    CanExecuteChangedEvent m_canExecuteChanged;
    Event<ICommand&> m_executed;
    bool m_lastAnswer = false;
};

// A command with a typed parameter: a parameter of another type counts as T's default value.
template <class T>
class OpCommandBaseT : public Undo::OpBase, public ICommand {
public:
    virtual bool CanExecute(T parameter) = 0;
    virtual void Execute(T parameter) = 0;

    bool CanExecute(const std::any& parameter) override { return CanExecute(Convert(parameter)); }
    void Execute(const std::any& parameter) override {
        Execute(Convert(parameter));
        RaiseExecuted();
    }
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }
    Event<ICommand&>& Executed() { return m_executed; }

    bool TryExecute(T parameter) {
        if (!CanExecute(parameter)) return false;
        Execute(parameter);
        RaiseExecuted();
        return true;
    }
    void TryRaiseCanExecuteChanged() { m_canExecuteChanged.Raise(*this); }
    void TryDispatchCanExecuteChanged() {
        CommandUiHook::Run([this] { m_canExecuteChanged.Raise(*this); });
    }
    void RaiseExecuted() { m_executed.Raise(*this); }

private:
    static T Convert(const std::any& parameter) {
        auto* value = std::any_cast<T>(&parameter);
        return value ? *value : T{};
    }

    CanExecuteChangedEvent m_canExecuteChanged;
    Event<ICommand&> m_executed;
};

// A command with a typed parameter that remembers the last answer per parameter value and signals a change
// only when one of those answers would now differ. A parameter of another type is refused.
template <class T>
class OpCommandBaseCached : public Undo::OpBase, public ICommand {
public:
    virtual bool CanExecute(T parameter) = 0;
    virtual void Execute(T parameter) = 0;

    bool CanExecute(const std::any& parameter) override {
        auto* value = std::any_cast<T>(&parameter);
        if (!value) return false;
        bool answer = CanExecute(*value);
        m_cache[*value] = answer;
        return answer;
    }
    void Execute(const std::any& parameter) override {
        auto* value = std::any_cast<T>(&parameter);
        if (!value) return;
        Execute(*value);
        RaiseExecuted();
    }
    CanExecuteChangedEvent& CanExecuteChanged() override { return m_canExecuteChanged; }
    Event<ICommand&>& Executed() { return m_executed; }

    bool TryExecute(T parameter) {
        if (!CanExecute(parameter)) return false;
        Execute(parameter);
        RaiseExecuted();
        return true;
    }
    // Every remembered answer still holds (an empty cache is valid).
    bool IsCacheValid() {
        for (const auto& [value, answer] : m_cache)
            if (CanExecute(value) != answer) return false;
        return true;
    }
    void TryRaiseCanExecuteChanged() {
        if (!IsCacheValid()) m_canExecuteChanged.Raise(*this);
    }
    void TryDispatchCanExecuteChanged() {
        if (!IsCacheValid()) CommandUiHook::Run([this] { m_canExecuteChanged.Raise(*this); });
    }
    void RaiseExecuted() { m_executed.Raise(*this); }

private:
    std::map<T, bool> m_cache;
    CanExecuteChangedEvent m_canExecuteChanged;
    Event<ICommand&> m_executed;
};

} // namespace Ostrel::OpCommands
