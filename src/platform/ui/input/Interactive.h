#pragma once

#include "platform/ui/input/RoutedEvent.h"
#include "platform/ui/layout/Layoutable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ostrel::UI {

// An element that takes routed event handlers and raises routed events along its visual ancestors.
class Interactive : public Layoutable {
    OSTREL_UI_OBJECT(Interactive, Layoutable)

public:
    using HandlerId = std::uint64_t;

    Interactive();
    ~Interactive() override;

    // Adds a handler; the id removes it. routes says in which phases it runs.
    template <class TArgs>
    HandlerId AddHandler(const RoutedEvent<TArgs>& routedEvent,
                         std::function<void(Interactive& sender, TArgs& args)> handler,
                         RoutingStrategies routes = RoutingStrategies::Direct | RoutingStrategies::Bubble,
                         bool handledEventsToo = false) {
        return AddHandlerUntyped(
            routedEvent,
            [handler = std::move(handler)](Interactive& sender, RoutedEventArgs& args) {
                handler(sender, static_cast<TArgs&>(args));
            },
            routes, handledEventsToo);
    }
    HandlerId AddHandlerUntyped(const RoutedEventBase& routedEvent, RoutedEventBase::Handler handler,
                                RoutingStrategies routes = RoutingStrategies::Direct | RoutingStrategies::Bubble,
                                bool handledEventsToo = false);
    // Does nothing for an id not added for that event (or already removed).
    void RemoveHandler(const RoutedEventBase& routedEvent, HandlerId id);

    // Raises e.RoutedEvent with this element as the source (unless e has one) along the event's route.
    void RaiseEvent(RoutedEventArgs& e);

    // The next element up the route: the visual parent.
    Interactive* InteractiveParent() const;

private:
    struct HandlerEntry;
    void InvokeHandlers(RoutedEventArgs& e);
    std::unique_ptr<std::vector<HandlerEntry>> m_handlers;
};

} // namespace Ostrel::UI
