// Process-wide access to the global service container and to each document tab's child container.
#pragma once

#include <memory>

#include "app/base/IDocBase.h"
#include "app/base/ITabsServiceBase.h"
#include "app/container/PicoContainer.h"

namespace Ostrel {

class IoC {
public:
    IoC() = delete;

    // The global container; InvalidOperationException before start-up has set it.
    static std::shared_ptr<PicoContainer> Container();
    // Set once by start-up, before other threads use it.
    static void SetContainer(std::shared_ptr<PicoContainer> container);

    // The tabs service that GetForCurrentTab reads the selected tab from; null until start-up sets it.
    static std::shared_ptr<ITabsServiceBase> TabsService();
    static void SetTabsService(std::shared_ptr<ITabsServiceBase> tabsService);

    // Creates the child container of `doc` (over the global container's factory, with the global container
    // as parent), stores it for the document, replacing any child stored for it before, and returns it.
    static std::shared_ptr<PicoContainer> AddTab(const IDocBase& doc);
    // Forgets the child of `doc`, if any. The child is not disposed here.
    static void RemoveTab(const IDocBase& doc);
    // The child of `doc`, or the global container when the document has none.
    static std::shared_ptr<PicoContainer> ContainerFor(const IDocBase& doc);

    template <class T>
    static std::shared_ptr<T> Get() {
        return Container()->Get<T>();
    }
    template <class T>
    static std::shared_ptr<T> TryGet() {
        return Container()->TryGet<T>();
    }
    // From the document's child (and through it the global container), or from the global container when
    // the document has no child.
    template <class T>
    static std::shared_ptr<T> Get(const IDocBase& doc) {
        return ContainerFor(doc)->Get<T>();
    }
    template <class T>
    static std::shared_ptr<T> TryGet(const IDocBase& doc) {
        return ContainerFor(doc)->TryGet<T>();
    }
    // T for the selected tab's document; null when no tab is selected or it has no document yet.
    // Follows the selection at the moment of the call; never raises IoCException for an absent service.
    template <class T>
    static std::shared_ptr<T> GetForCurrentTab() {
        auto doc = CurrentTabDoc();
        return doc ? TryGet<T>(*doc) : nullptr;
    }
    // A new T made through the document's child, or the global container when the document has none.
    template <class T>
    static std::shared_ptr<T> Create(const IDocBase& doc) {
        return ContainerFor(doc)->Make<T>();
    }

private:
    static std::shared_ptr<IDocBase> CurrentTabDoc();
};

} // namespace Ostrel
