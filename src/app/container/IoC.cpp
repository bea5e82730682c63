#include "app/container/IoC.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

struct IoCState {
    std::mutex mutex;
    std::shared_ptr<PicoContainer> container;
    std::shared_ptr<ITabsServiceBase> tabsService;
    // Keyed by the document's identity; the document removes its child while it is disposed.
    std::unordered_map<const IDocBase*, std::shared_ptr<PicoContainer>> tabs;
};

IoCState& GlobalState() {
    static IoCState state;
    return state;
}

} // namespace

std::shared_ptr<PicoContainer> IoC::Container() {
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    if (!state.container) throw InvalidOperationException("The global service container is not set up yet.");
    return state.container;
}

void IoC::SetContainer(std::shared_ptr<PicoContainer> container) {
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    state.container = std::move(container);
}

std::shared_ptr<ITabsServiceBase> IoC::TabsService() {
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    return state.tabsService;
}

void IoC::SetTabsService(std::shared_ptr<ITabsServiceBase> tabsService) {
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    state.tabsService = std::move(tabsService);
}

std::shared_ptr<PicoContainer> IoC::AddTab(const IDocBase& doc) {
    auto global = Container();
    auto child = std::make_shared<PicoContainer>(global->Factory(), global);
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    state.tabs[&doc] = child;
    return child;
}

void IoC::RemoveTab(const IDocBase& doc) {
    std::shared_ptr<PicoContainer> removed; // released outside the lock
    auto& state = GlobalState();
    std::lock_guard lock(state.mutex);
    auto it = state.tabs.find(&doc);
    if (it != state.tabs.end()) {
        removed = std::move(it->second);
        state.tabs.erase(it);
    }
}

std::shared_ptr<PicoContainer> IoC::ContainerFor(const IDocBase& doc) {
    {
        auto& state = GlobalState();
        std::lock_guard lock(state.mutex);
        auto it = state.tabs.find(&doc);
        if (it != state.tabs.end()) return it->second;
    }
    return Container();
}

std::shared_ptr<IDocBase> IoC::CurrentTabDoc() {
    auto tabs = TabsService();
    return tabs ? tabs->SelectedTabDoc() : nullptr;
}

} // namespace Ostrel
