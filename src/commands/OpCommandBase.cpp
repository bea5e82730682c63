#include "commands/OpCommandBase.h"

#include <mutex>

#include "app/threading/GlThread.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::OpCommands {

namespace {
std::mutex g_hookMutex;
std::function<void(std::function<void()>)> g_hook;
} // namespace

void CommandUiHook::Set(std::function<void(std::function<void()>)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

void CommandUiHook::Run(std::function<void()> action) {
    std::function<void(std::function<void()>)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        hook(std::move(action));
    else
        action();
}

void CommandPipe::Push(std::function<void()> action) { GlThread::PushOrRun(std::move(action)); }

void CommandPipe::Add(std::function<void()> action) {
    std::shared_ptr<IPipe> pipe;
    try {
        pipe = GlThread::Pipe();
    } catch (const Exception&) {
        // no render pipe registered: this thread owns the document
    }
    if (pipe)
        pipe->Add(std::move(action));
    else
        action();
}

bool OpCommandBase::CanExecute(const std::any&) {
    m_lastAnswer = CanExecute();
    return m_lastAnswer;
}

void OpCommandBase::Execute(const std::any&) {
    Execute();
    RaiseExecuted();
}

bool OpCommandBase::TryExecute() {
    if (!CanExecute()) return false;
    Execute();
    RaiseExecuted();
    return true;
}

void OpCommandBase::TryRaiseCanExecuteChanged() {
    if (CanExecute() != m_lastAnswer) m_canExecuteChanged.Raise(*this);
}

void OpCommandBase::TryDispatchCanExecuteChanged() {
    if (CanExecute() != m_lastAnswer) CommandUiHook::Run([this] { m_canExecuteChanged.Raise(*this); });
}

} // namespace Ostrel::OpCommands
