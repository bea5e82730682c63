#pragma once

#include "platform/ui/contracts/ICommand.h"

namespace Ostrel {

// A command that can announce that its can-execute answer may have changed.
class IRelayCommand : public ICommand {
public:
    // Raises CanExecuteChanged at once on the calling thread (UI thread) when the answer changed.
    virtual void TryRaiseCanExecuteChanged() = 0;
    // Asks on the calling thread, raises CanExecuteChanged later on the UI thread. Never waits.
    virtual void TryDispatchCanExecuteChanged() = 0;
};

} // namespace Ostrel
