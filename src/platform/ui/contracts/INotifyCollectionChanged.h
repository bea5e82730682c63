#pragma once

#include "platform/base/Event.h"
#include "platform/ui/contracts/NotifyCollectionChangedEventArgs.h"

namespace Ostrel {

class INotifyCollectionChanged;

// Subscribers get the sender and the change record.
using CollectionChangedEvent = Event<INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&>;

// What item controls observe: a list that announces its changes.
class INotifyCollectionChanged {
public:
    virtual ~INotifyCollectionChanged() = default;
    virtual CollectionChangedEvent& CollectionChanged() = 0;
};

} // namespace Ostrel
