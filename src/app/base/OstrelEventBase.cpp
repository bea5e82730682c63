#include "app/base/OstrelEventBase.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

struct Subscriber {
    bool owned; // true: lives only while `owner` does
    std::weak_ptr<void> owner;
    OstrelEventBase::TabDisposedCallback callback;
};

using SubscriberList = std::vector<Subscriber>;

struct EventShared {
    // Replaced as a whole on every subscription; a raise walks the list it loaded, without a lock.
    std::mutex subscribersMutex;
    std::shared_ptr<const SubscriberList> subscribers = std::make_shared<const SubscriberList>();

    std::mutex tabsMutex;
    std::weak_ptr<ITabsServiceBase> tabsService;
};

EventShared& EventState() {
    static EventShared state;
    return state;
}

void Add(Subscriber subscriber) {
    auto& state = EventState();
    std::shared_ptr<const SubscriberList> old; // released outside the lock
    std::lock_guard lock(state.subscribersMutex);
    auto next = std::make_shared<SubscriberList>();
    next->reserve(state.subscribers->size() + 1);
    // Callbacks of destroyed events are dropped on the way.
    for (const auto& s : *state.subscribers)
        if (!s.owned || !s.owner.expired()) next->push_back(s);
    next->push_back(std::move(subscriber));
    old = std::exchange(state.subscribers, std::move(next));
}

std::shared_ptr<const SubscriberList> LoadSubscribers() {
    auto& state = EventState();
    std::lock_guard lock(state.subscribersMutex);
    return state.subscribers;
}

} // namespace

void OstrelEventBase::TabDisposedSignal::Subscribe(TabDisposedCallback callback) const {
    if (!callback) throw ArgumentNullException("callback");
    Add(Subscriber{false, {}, std::move(callback)});
}

void OstrelEventBase::SubscribeTabDisposed(std::weak_ptr<void> owner, TabDisposedCallback callback) {
    Add(Subscriber{true, std::move(owner), std::move(callback)});
}

void OstrelEventBase::RaiseTabDisposed(const IDocBase& tab) {
    auto list = LoadSubscribers();
    for (const auto& s : *list) {
        if (s.owned) {
            auto alive = s.owner.lock();
            if (!alive) continue;
            s.callback(tab);
        } else {
            s.callback(tab);
        }
    }
}

void OstrelEventBase::SetTabsService(std::weak_ptr<ITabsServiceBase> tabsService) {
    auto& state = EventState();
    std::lock_guard lock(state.tabsMutex);
    state.tabsService = std::move(tabsService);
}

std::shared_ptr<ITabsServiceBase> OstrelEventBase::TabsService() {
    auto& state = EventState();
    std::lock_guard lock(state.tabsMutex);
    return state.tabsService.lock();
}

std::shared_ptr<IDocBase> OstrelEventBase::CurrentTab() {
    auto tabs = TabsService();
    return tabs ? tabs->SelectedTabDoc() : nullptr;
}

} // namespace Ostrel
