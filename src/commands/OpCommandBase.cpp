#include "commands/OpCommandBase.h"

#include <mutex>

#include "app/threading/GlThread.h"
#include "commands/CommandHelpers.h"
#include "model/GroupLayer.h"
#include "model/ILayersCollection.h"
#include "model/Layer.h"
#include "platform/base/Exceptions.h"
#include "undo/MakeState.h"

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

Undo::LayerList OpCommandBase::RemoveEmptiedGroups(UndoBase::UndoOperation& op, const Undo::LayerList& parents) {
    Undo::LayerList emptied;
    for (const auto& p : parents)
        if (dynamic_cast<Vaz::GroupLayer*>(p.get()) && p->Layers().Count() == 0) emptied.push_back(p);
    if (emptied.empty()) return emptied;
    emptied = CommandHelpers::WidenByEmptyGroups(emptied);
    UndoBase::StateList creates;
    for (const auto& g : emptied) creates.push_back(Undo::MakeState::Create(*g, op));
    op.Start.insert(op.Start.begin(), creates.begin(), creates.end());
    for (const auto& g : emptied)
        if (auto* p = g->ParentLayer()) p->Layers().Remove(*g);
    return emptied;
}

void OpCommandBase::TryDispatchCanExecuteChanged() {
    if (CanExecute() != m_lastAnswer) CommandUiHook::Run([this] { m_canExecuteChanged.Raise(*this); });
}

} // namespace Ostrel::OpCommands
