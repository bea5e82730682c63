#pragma once

#include <any>

#include "platform/base/Event.h"

namespace Ostrel {

class ICommand;

// Subscribers get the command as sender.
using CanExecuteChangedEvent = Event<ICommand&>;

// What a button, menu item or key binding runs. The parameter is untyped and may be empty.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual CanExecuteChangedEvent& CanExecuteChanged() = 0;
    virtual bool CanExecute(const std::any& parameter) = 0;
    virtual void Execute(const std::any& parameter) = 0;
};

} // namespace Ostrel
