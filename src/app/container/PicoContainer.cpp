#include "app/container/PicoContainer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/container/GeneratedTypeFactory.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

namespace {

// One lazily built entry as the cycle check sees it. `builder` is guarded by the graph's mutex.
struct BuildNode {
    std::string name;
    std::thread::id builder;
};

// Which thread builds which entry and which entry each thread waits for, across all containers: a wait
// that would close a loop of waits is a dependency cycle, reported instead of waiting for ever.
struct BuildGraph {
    std::mutex mutex;
    std::unordered_map<std::thread::id, BuildNode*> waitingFor;
};

BuildGraph& Graph() {
    static BuildGraph graph;
    return graph;
}

// The entries this thread is building, outermost first.
thread_local std::vector<BuildNode*> t_building;

[[noreturn]] void ThrowCycle(const std::vector<BuildNode*>& waitChain) {
    // The chain ends at an entry this thread is building; the path from there to the new request runs
    // through this thread's own builds.
    const BuildNode* start = waitChain.back();
    std::string text = "Dependency cycle: ";
    bool found = false;
    for (const BuildNode* node : t_building) {
        found = found || node == start;
        if (found) text += node->name + " -> ";
    }
    for (std::size_t i = 0; i < waitChain.size(); ++i)
        text += waitChain[i]->name + (i + 1 < waitChain.size() ? " -> " : "");
    throw InvalidOperationException(text);
}

} // namespace

struct PicoContainer::Entry {
    enum class State { NotBuilt, Building, Built, Failed };

    Entry(std::type_index type, bool isInstance) : type(type), isInstance(isInstance) {
        node.name = ShortTypeName(type);
    }

    const std::type_index type;
    const bool isInstance;
    EntryBuilder build;
    BuildNode node;

    std::mutex mutex;
    std::condition_variable changed;
    State state = State::NotBuilt;
    std::exception_ptr error;
    Created created; // set once: at registration for an instance, when built for a built entry
};

struct PicoContainer::Impl {
    std::shared_mutex mapMutex;
    std::unordered_map<std::type_index, std::shared_ptr<Entry>> entries;
    bool disposed = false;
    std::atomic<bool> disposing = false;

    std::mutex createdMutex;
    std::vector<std::weak_ptr<Entry>> createdOrder;

    std::shared_ptr<Entry> Find(std::type_index type) {
        std::shared_lock lock(mapMutex);
        if (disposed) throw ObjectDisposedException("PicoContainer");
        auto it = entries.find(type);
        return it == entries.end() ? nullptr : it->second;
    }

    // Adds `entry` unless the type has one already; true when added.
    bool Add(const std::shared_ptr<Entry>& entry) {
        std::unique_lock lock(mapMutex);
        if (disposed) throw ObjectDisposedException("PicoContainer");
        return entries.try_emplace(entry->type, entry).second;
    }

    void NoteCreated(const std::shared_ptr<Entry>& entry) {
        std::lock_guard lock(createdMutex);
        createdOrder.push_back(entry);
    }

    std::shared_ptr<void> Resolve(const std::shared_ptr<Entry>& entry, PicoContainer& owner);
    std::shared_ptr<void> Build(const std::shared_ptr<Entry>& entry, std::unique_lock<std::mutex>& lock,
                                PicoContainer& owner);
    static void WaitForOtherBuilder(Entry& entry, std::unique_lock<std::mutex>& lock);
};

std::shared_ptr<void> PicoContainer::Impl::Resolve(const std::shared_ptr<Entry>& entry, PicoContainer& owner) {
    if (entry->isInstance) return entry->created.Object;
    std::unique_lock lock(entry->mutex);
    for (;;) {
        switch (entry->state) {
            case Entry::State::Built: return entry->created.Object;
            case Entry::State::Failed: std::rethrow_exception(entry->error);
            case Entry::State::NotBuilt: return Build(entry, lock, owner);
            case Entry::State::Building: WaitForOtherBuilder(*entry, lock); break;
        }
    }
}

std::shared_ptr<void> PicoContainer::Impl::Build(const std::shared_ptr<Entry>& entry,
                                                 std::unique_lock<std::mutex>& lock, PicoContainer& owner) {
    auto& graph = Graph();
    entry->state = Entry::State::Building;
    {
        std::lock_guard graphLock(graph.mutex);
        entry->node.builder = std::this_thread::get_id();
    }
    lock.unlock();

    Created created;
    std::exception_ptr error;
    t_building.push_back(&entry->node);
    try {
        created = entry->build(owner);
    } catch (...) {
        error = std::current_exception();
    }
    t_building.pop_back();

    lock.lock();
    {
        std::lock_guard graphLock(graph.mutex);
        entry->node.builder = {};
    }
    if (!error && !created.Object) {
        try {
            throw IoCException(entry->node.name);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // A failure stays: every later request raises the same error and the builder never runs again.
    if (error) {
        entry->state = Entry::State::Failed;
        entry->error = error;
    } else {
        entry->state = Entry::State::Built;
        entry->created = std::move(created);
    }
    entry->changed.notify_all();
    if (error) std::rethrow_exception(error);
    auto object = entry->created.Object;
    lock.unlock();
    NoteCreated(entry);
    return object;
}

void PicoContainer::Impl::WaitForOtherBuilder(Entry& entry, std::unique_lock<std::mutex>& lock) {
    auto& graph = Graph();
    const auto self = std::this_thread::get_id();
    {
        std::lock_guard graphLock(graph.mutex);
        std::vector<BuildNode*> chain{&entry.node};
        std::thread::id builder = entry.node.builder;
        // Every loop of waits is refused when it would close, so this walk ends within the map's size.
        for (std::size_t steps = 0; steps <= graph.waitingFor.size(); ++steps) {
            if (builder == self) ThrowCycle(chain);
            auto it = graph.waitingFor.find(builder);
            if (it == graph.waitingFor.end()) break;
            chain.push_back(it->second);
            builder = it->second->builder;
        }
        graph.waitingFor[self] = &entry.node;
    }
    entry.changed.wait(lock, [&] { return entry.state != Entry::State::Building; });
    std::lock_guard graphLock(graph.mutex);
    graph.waitingFor.erase(self);
}

PicoContainer::PicoContainer(std::shared_ptr<const GeneratedTypeFactory> factory, std::shared_ptr<PicoContainer> parent)
    : m_factory(std::move(factory)), m_parent(std::move(parent)), m_impl(std::make_unique<Impl>()) {
    if (!m_factory) throw ArgumentNullException("factory");
}

PicoContainer::~PicoContainer() = default;

void PicoContainer::RegisterBuilt(std::type_index type, EntryBuilder builder) {
    auto entry = std::make_shared<Entry>(type, false);
    entry->build = std::move(builder);
    m_impl->Add(entry);
}

void PicoContainer::RegisterInstance(std::type_index type, Created created, bool createdHere) {
    auto entry = std::make_shared<Entry>(type, true);
    const bool hasObject = created.Object != nullptr;
    entry->created = std::move(created);
    if (m_impl->Add(entry) && createdHere && hasObject) m_impl->NoteCreated(entry);
}

void PicoContainer::UnregisterType(std::type_index type) {
    std::shared_ptr<Entry> removed; // released outside the lock
    std::unique_lock lock(m_impl->mapMutex);
    if (m_impl->disposed) throw ObjectDisposedException("PicoContainer");
    auto it = m_impl->entries.find(type);
    if (it != m_impl->entries.end()) {
        removed = std::move(it->second);
        m_impl->entries.erase(it);
    }
}

std::shared_ptr<void> PicoContainer::TryGetObject(std::type_index type) {
    // An entry without an object counts as absent, so the lookup goes on in the parent.
    if (auto entry = m_impl->Find(type))
        if (auto object = m_impl->Resolve(entry, *this)) return object;
    return m_parent ? m_parent->TryGetObject(type) : nullptr;
}

std::shared_ptr<void> PicoContainer::TryGetCreatedObject(std::type_index type) {
    auto entry = m_impl->Find(type);
    if (!entry) return nullptr;
    if (entry->isInstance) return entry->created.Object;
    std::lock_guard lock(entry->mutex);
    return entry->state == Entry::State::Built ? entry->created.Object : nullptr;
}

std::shared_ptr<void> PicoContainer::MakeObject(std::type_index type) {
    {
        std::shared_lock lock(m_impl->mapMutex);
        if (m_impl->disposed) throw ObjectDisposedException("PicoContainer");
    }
    const auto* builder = m_factory->Find(type);
    if (!builder) throw IoCException(ShortTypeName(type));
    auto object = (*builder)(*this);
    if (!object) throw IoCException(ShortTypeName(type));
    return object;
}

void PicoContainer::Dispose() {
    if (m_impl->disposing.exchange(true)) return;

    std::vector<std::shared_ptr<Entry>> newestFirst;
    {
        std::lock_guard lock(m_impl->createdMutex);
        for (auto it = m_impl->createdOrder.rbegin(); it != m_impl->createdOrder.rend(); ++it)
            if (auto entry = it->lock()) newestFirst.push_back(std::move(entry));
    }
    {
        // Entries removed by Unregister keep their objects undisposed.
        std::shared_lock lock(m_impl->mapMutex);
        std::erase_if(newestFirst, [&](const std::shared_ptr<Entry>& entry) {
            auto it = m_impl->entries.find(entry->type);
            return it == m_impl->entries.end() || it->second != entry;
        });
    }

    std::unordered_set<const void*> disposed;
    std::exception_ptr firstError;
    for (const auto& entry : newestFirst) {
        const Created& created = entry->created;
        if (!created.Dispose || !disposed.insert(created.Identity).second) continue;
        try {
            created.Dispose();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }

    std::unordered_map<std::type_index, std::shared_ptr<Entry>> dropped; // released outside the lock
    {
        std::unique_lock lock(m_impl->mapMutex);
        m_impl->disposed = true;
        dropped.swap(m_impl->entries);
    }
    {
        std::lock_guard lock(m_impl->createdMutex);
        m_impl->createdOrder.clear();
    }
    newestFirst.clear();
    dropped.clear();
    if (firstError) std::rethrow_exception(firstError);
}

} // namespace Ostrel
