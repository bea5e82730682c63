#pragma once

#include "platform/base/Event.h"
#include "platform/ui/contracts/PropertyChangedEventArgs.h"

namespace Ostrel {

class INotifyPropertyChanged;

// Subscribers get the sender and the changed property's name.
using PropertyChangedEvent = Event<INotifyPropertyChanged&, const PropertyChangedEventArgs&>;

// What bindings observe: an object that announces changes of its properties by name.
class INotifyPropertyChanged {
public:
    virtual ~INotifyPropertyChanged() = default;
    virtual PropertyChangedEvent& PropertyChanged() = 0;
};

} // namespace Ostrel
