#pragma once
#include <memory>
#include <mutex>
#include <vector>

namespace Ostrel {

// A process-wide, unbounded pool of reusable objects of one type. Each thread has a bag of its own:
// Get takes from the calling thread's bag first, then from other threads' bags, and makes a new
// object (default-constructed) when all are empty. Return puts an object into the calling thread's
// bag. Objects are not reset on return. Thread-safe; a thread that returns what it borrowed gets
// the same object back without contention.
template <class T>
class Pool {
public:
    static std::unique_ptr<T> Get() {
        Bag& own = OwnBag();
        {
            std::lock_guard lock(own.mutex);
            if (!own.items.empty()) {
                auto item = std::move(own.items.back());
                own.items.pop_back();
                return item;
            }
        }
        for (const auto& bag : Bags()) {
            if (bag.get() == &own) continue;
            std::lock_guard lock(bag->mutex);
            if (!bag->items.empty()) {
                auto item = std::move(bag->items.back());
                bag->items.pop_back();
                return item;
            }
        }
        return std::make_unique<T>();
    }

    static void Return(std::unique_ptr<T> item) {
        if (!item) return;
        Bag& own = OwnBag();
        std::lock_guard lock(own.mutex);
        own.items.push_back(std::move(item));
    }

private:
    struct Bag {
        std::mutex mutex;
        std::vector<std::unique_ptr<T>> items;
    };

    struct Registry {
        std::mutex mutex;
        std::vector<std::shared_ptr<Bag>> bags;
    };

    static Registry& TheRegistry() {
        static Registry registry;
        return registry;
    }

    // A snapshot of every thread's bag; bags outlive their threads so nothing pooled is lost.
    static std::vector<std::shared_ptr<Bag>> Bags() {
        auto& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        return registry.bags;
    }

    static Bag& OwnBag() {
        thread_local std::shared_ptr<Bag> own = [] {
            auto bag = std::make_shared<Bag>();
            auto& registry = TheRegistry();
            std::lock_guard lock(registry.mutex);
            registry.bags.push_back(bag);
            return bag;
        }();
        return *own;
    }
};

} // namespace Ostrel
