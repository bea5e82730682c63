#include "platform/ui/input/Interactive.h"

#include "platform/base/Exceptions.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Ostrel::UI {

namespace {

struct ClassHandler {
    const Type* type;
    RoutedEventBase::Handler handler;
    RoutingStrategies routes;
    bool handledEventsToo;
};

std::unordered_map<const RoutedEventBase*, std::vector<ClassHandler>>& ClassHandlers() {
    static auto* handlers = new std::unordered_map<const RoutedEventBase*, std::vector<ClassHandler>>();
    return *handlers;
}

std::uint64_t g_nextHandlerId = 0;

} // namespace

void RoutedEventBase::AddClassHandler(const Type& forType, Handler handler, RoutingStrategies routes,
                                      bool handledEventsToo) const {
    ClassHandlers()[this].push_back({&forType, std::move(handler), routes, handledEventsToo});
}

void RoutedEventBase::InvokeClassHandlers(Interactive& sender, RoutedEventArgs& args) const {
    auto it = ClassHandlers().find(this);
    if (it == ClassHandlers().end()) return;
    const Type& type = sender.GetType();
    // Handlers added meanwhile wait for the next event.
    size_t count = it->second.size();
    for (size_t i = 0; i < count; ++i) {
        const ClassHandler& h = ClassHandlers()[this][i];
        if (!HasFlag(h.routes, args.Route) || (args.Handled && !h.handledEventsToo)) continue;
        if (!h.type->IsAssignableFrom(type)) continue;
        auto handler = h.handler;
        handler(sender, args);
    }
}

struct Interactive::HandlerEntry {
    const RoutedEventBase* event;
    HandlerId id;
    RoutedEventBase::Handler handler;
    RoutingStrategies routes;
    bool handledEventsToo;
};

OSTREL_UI_OBJECT_IMPL(Interactive) {}

Interactive::Interactive() = default;
Interactive::~Interactive() = default;

Interactive::HandlerId Interactive::AddHandlerUntyped(const RoutedEventBase& routedEvent,
                                                      RoutedEventBase::Handler handler, RoutingStrategies routes,
                                                      bool handledEventsToo) {
    if (!handler) throw ArgumentNullException("handler");
    if (!m_handlers) m_handlers = std::make_unique<std::vector<HandlerEntry>>();
    HandlerId id = ++g_nextHandlerId;
    m_handlers->push_back({&routedEvent, id, std::move(handler), routes, handledEventsToo});
    return id;
}

void Interactive::RemoveHandler(const RoutedEventBase& routedEvent, HandlerId id) {
    if (!m_handlers) return;
    auto& list = *m_handlers;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const HandlerEntry& h) { return h.event == &routedEvent && h.id == id; }),
               list.end());
}

Interactive* Interactive::InteractiveParent() const { return dynamic_cast<Interactive*>(VisualParent()); }

void Interactive::InvokeHandlers(RoutedEventArgs& e) {
    e.RoutedEvent->InvokeClassHandlers(*this, e);
    if (!m_handlers) return;
    // The handlers as they were when this element's turn came.
    std::vector<HandlerEntry> matching;
    for (const auto& h : *m_handlers) {
        if (h.event == e.RoutedEvent && HasFlag(h.routes, e.Route)) matching.push_back(h);
    }
    if (e.Route == RoutingStrategies::Tunnel) std::reverse(matching.begin(), matching.end());
    auto keep = SharedFrom<Interactive>();
    for (auto& h : matching) {
        if (e.Handled && !h.handledEventsToo) continue;
        // A handler removed by an earlier one does not run.
        bool present =
            std::any_of(m_handlers->begin(), m_handlers->end(), [&](const HandlerEntry& x) { return x.id == h.id; });
        if (present) h.handler(*this, e);
    }
}

void Interactive::RaiseEvent(RoutedEventArgs& e) {
    if (!e.RoutedEvent) throw ArgumentException("The event arguments name no routed event.", "e");
    VerifyAccess();
    if (!e.Source) e.Source = this;
    RoutingStrategies strategies = e.RoutedEvent->Strategies();
    bool routed = HasFlag(strategies, RoutingStrategies::Tunnel) || HasFlag(strategies, RoutingStrategies::Bubble);
    if (!routed) {
        e.Route = RoutingStrategies::Direct;
        InvokeHandlers(e);
        return;
    }
    // Holds the route's elements for the whole raise, even if a handler changes the tree.
    std::vector<std::shared_ptr<Interactive>> route;
    for (Interactive* i = this; i; i = i->InteractiveParent()) route.push_back(i->SharedFrom<Interactive>());
    if (HasFlag(strategies, RoutingStrategies::Tunnel)) {
        e.Route = RoutingStrategies::Tunnel;
        for (auto it = route.rbegin(); it != route.rend(); ++it) (*it)->InvokeHandlers(e);
    }
    if (HasFlag(strategies, RoutingStrategies::Bubble)) {
        e.Route = RoutingStrategies::Bubble;
        for (auto& element : route) element->InvokeHandlers(e);
    }
}

} // namespace Ostrel::UI
