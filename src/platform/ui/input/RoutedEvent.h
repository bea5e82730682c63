// Routed events: raised on an element and routed through its ancestors: tunnelling from the root down to
// the source, then bubbling back up, or directly on the source alone. Handlers added with "handled too" see
// events that an earlier handler marked handled. Class handlers run before an element's own handlers.
// In the tunnel phase the handlers of one element run in the reverse of the order they were added; in the
// bubble and direct phases in that order.
#pragma once

#include "platform/ui/core/Type.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Ostrel::UI {

class Interactive;
class RoutedEventBase;

enum class RoutingStrategies : std::uint8_t { Direct = 1, Tunnel = 2, Bubble = 4 };
OSTREL_UI_FLAGS(RoutingStrategies, Direct, Tunnel, Bubble)
constexpr RoutingStrategies operator|(RoutingStrategies a, RoutingStrategies b) {
    return RoutingStrategies(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasFlag(RoutingStrategies value, RoutingStrategies flag) {
    return (std::uint8_t(value) & std::uint8_t(flag)) != 0;
}

class RoutedEventArgs {
public:
    RoutedEventArgs() = default;
    explicit RoutedEventArgs(const RoutedEventBase* routedEvent, Interactive* source = nullptr)
        : RoutedEvent(routedEvent), Source(source) {}
    virtual ~RoutedEventArgs() = default;

    const RoutedEventBase* RoutedEvent = nullptr;
    // The element the event was raised on.
    Interactive* Source = nullptr;
    bool Handled = false;
    // The phase being run.
    RoutingStrategies Route = RoutingStrategies::Direct;
};

class RoutedEventBase {
public:
    using Handler = std::function<void(Interactive& sender, RoutedEventArgs& args)>;
    using TypeFn = const Type& (*)();

    std::string_view Name() const { return m_name; }
    RoutingStrategies Strategies() const { return m_strategies; }
    const Type& OwnerType() const { return m_owner(); }

    // Runs handler for this event on every element of type forType (or a subclass) on the route, before
    // the element's own handlers. For the whole process; usually added in a class's StaticInit.
    void AddClassHandler(const Type& forType, Handler handler,
                         RoutingStrategies routes = RoutingStrategies::Direct | RoutingStrategies::Bubble,
                         bool handledEventsToo = false) const;
    // Internal: runs the class handlers that apply to sender in the current phase.
    void InvokeClassHandlers(Interactive& sender, RoutedEventArgs& args) const;

protected:
    constexpr RoutedEventBase(const char* name, RoutingStrategies strategies, TypeFn owner)
        : m_name(name), m_strategies(strategies), m_owner(owner) {}
    ~RoutedEventBase() = default;

private:
    const char* m_name;
    RoutingStrategies m_strategies;
    TypeFn m_owner;
};

// A routed event whose arguments are TArgs. Define one constant-initialized:
//   const RoutedEvent<KeyEventArgs> InputElement::KeyDownEvent{"KeyDown", Tunnel | Bubble, Owner<InputElement>};
template <class TArgs = RoutedEventArgs>
class RoutedEvent : public RoutedEventBase {
public:
    using Args = TArgs;
    constexpr RoutedEvent(const char* name, RoutingStrategies strategies, TypeFn owner)
        : RoutedEventBase(name, strategies, owner) {}

    template <class T>
    void AddClassHandler(std::function<void(T& sender, TArgs& args)> handler,
                         RoutingStrategies routes = RoutingStrategies::Direct | RoutingStrategies::Bubble,
                         bool handledEventsToo = false) const {
        RoutedEventBase::AddClassHandler(
            T::StaticType(),
            [handler = std::move(handler)](Interactive& sender, RoutedEventArgs& args) {
                handler(static_cast<T&>(sender), static_cast<TArgs&>(args));
            },
            routes, handledEventsToo);
    }
};

} // namespace Ostrel::UI
