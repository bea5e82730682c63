#pragma once

#include "platform/base/Event.h"

#include <memory>
#include <utility>

namespace Ostrel::UI {

// An Event made on first subscription: elements carry many events that few of them ever use.
template <class... Args>
class LazyEvent {
public:
    Event<Args...>& Get() {
        if (!m_event) m_event = std::make_unique<Event<Args...>>();
        return *m_event;
    }
    template <class... A>
    void Raise(A&&... args) const {
        if (m_event) m_event->Raise(std::forward<A>(args)...);
    }
    bool HasHandlers() const { return m_event && m_event->HandlerCount() > 0; }

private:
    std::unique_ptr<Event<Args...>> m_event;
};

} // namespace Ostrel::UI
