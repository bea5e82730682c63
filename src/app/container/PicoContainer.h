// The service container: one global container for application-wide services and one child per document
// tab. Objects are made only through the composition root's builder table (GeneratedTypeFactory).
// All operations may be called from any thread.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "app/container/IoCException.h"
#include "app/container/TypeName.h"

namespace Ostrel {

class GeneratedTypeFactory;

class PicoContainer {
public:
    // An empty container over the builder table `factory`; a tab's child also gets the global container as
    // `parent` and resolves from it whatever it does not hold itself.
    explicit PicoContainer(std::shared_ptr<const GeneratedTypeFactory> factory,
                           std::shared_ptr<PicoContainer> parent = nullptr);
    ~PicoContainer();
    PicoContainer(const PicoContainer&) = delete;
    PicoContainer& operator=(const PicoContainer&) = delete;

    const std::shared_ptr<const GeneratedTypeFactory>& Factory() const { return m_factory; }
    const std::shared_ptr<PicoContainer>& Parent() const { return m_parent; }

    // Registers TService to be built as TImpl (through Make on this container) on its first request, once.
    // The first registration of a type wins; later ones change nothing.
    template <class TService, class TImpl = TService>
    void Register() {
        static_assert(std::is_convertible_v<TImpl*, TService*>, "TImpl must implement TService");
        RegisterBuilt(typeid(TService), [](PicoContainer& c) { return Wrap<TService>(c.Make<TImpl>()); });
    }

    // Registers an existing object for T. The first registration of a type wins. The container never
    // disposes objects handed to it this way.
    template <class T>
    void Register(std::type_identity_t<std::shared_ptr<T>> instance) {
        RegisterInstance(typeid(T), Created{std::move(instance), {}, nullptr}, false);
    }

    // Builds TImpl now and registers the object for TService; when TService already has an entry, that
    // entry stays and the new object is dropped.
    template <class TService, class TImpl = TService>
    void MakeAndRegister() {
        static_assert(std::is_convertible_v<TImpl*, TService*>, "TImpl must implement TService");
        RegisterInstance(typeid(TService), Wrap<TService>(Make<TImpl>()), true);
    }

    // Removes this container's entry for T, if any. Its object is not disposed.
    template <class T>
    void Unregister() {
        UnregisterType(typeid(T));
    }

    // The object for T: this container's entry (built now if it was not yet), else the parent's; null when
    // no container of the chain has one. Errors of a builder reach the caller, and a failed entry fails
    // the same way on every later request.
    template <class T>
    std::shared_ptr<T> TryGet() {
        return std::static_pointer_cast<T>(TryGetObject(typeid(T)));
    }

    // This container's object for T only if it exists already: never builds, never asks the parent.
    template <class T>
    std::shared_ptr<T> TryGetCreated() {
        return std::static_pointer_cast<T>(TryGetCreatedObject(typeid(T)));
    }

    // As TryGet; IoCException with T's short name when there is none.
    template <class T>
    std::shared_ptr<T> Get() {
        auto object = TryGet<T>();
        if (!object) throw IoCException(ShortTypeName(typeid(T)));
        return object;
    }

    // A new T from the builder table, with this container as the source of its dependencies; registered
    // nowhere. IoCException with T's short name when T has no row or its builder yields nothing.
    template <class T>
    std::shared_ptr<T> Make() {
        return std::static_pointer_cast<T>(MakeObject(typeid(T)));
    }

    // Disposes the objects this container built (lazily or through MakeAndRegister) that are still
    // registered, in the reverse order of their creation; objects never built are not built for it, and
    // instances handed in and the parent's objects are left alone. Every object is disposed even when one
    // fails; the first failure is raised afterwards. Then the container drops its entries, and any later
    // use raises ObjectDisposedException. A second call does nothing.
    void Dispose();

private:
    struct Entry;
    struct Impl;

    // An object as a pointer to its service type, how to dispose it, and its identity (the object's
    // complete address, so that one object registered twice is disposed once).
    struct Created {
        std::shared_ptr<void> Object;
        std::function<void()> Dispose;
        const void* Identity = nullptr;
    };
    using EntryBuilder = std::function<Created(PicoContainer&)>;

    template <class TService, class TImpl>
    static Created Wrap(std::shared_ptr<TImpl> impl) {
        Created created{std::shared_ptr<TService>(impl), {}, impl.get()};
        if constexpr (requires(TImpl & t) { t.Dispose(); })
            created.Dispose = [object = impl.get()] { object->Dispose(); };
        return created;
    }

    void RegisterBuilt(std::type_index type, EntryBuilder builder);
    void RegisterInstance(std::type_index type, Created created, bool createdHere);
    void UnregisterType(std::type_index type);
    std::shared_ptr<void> TryGetObject(std::type_index type);
    std::shared_ptr<void> TryGetCreatedObject(std::type_index type);
    std::shared_ptr<void> MakeObject(std::type_index type);

    std::shared_ptr<const GeneratedTypeFactory> m_factory;
    std::shared_ptr<PicoContainer> m_parent;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ostrel
