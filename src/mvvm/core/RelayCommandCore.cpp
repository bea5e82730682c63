#include "mvvm/core/RelayCommandCore.h"

#include "mvvm/core/ObservableObject.h"
#include "platform/base/Exceptions.h"

namespace Ostrel::Detail {

void ThrowMissingExecute() { throw ArgumentNullException("execute"); }

void ThrowParameterCast() {
    throw InvalidCastException("The command parameter cannot be converted to the command's parameter type.");
}

void DispatchRaise(std::shared_ptr<const void> keepAlive, std::function<void()> raise) {
    auto dispatcher = ObservableObject::Dispatcher();
    if (!dispatcher) throw InvalidOperationException("ObservableObject.Dispatcher is not set.");
    dispatcher->Run([keepAlive = std::move(keepAlive), raise = std::move(raise)] { raise(); });
}

} // namespace Ostrel::Detail
