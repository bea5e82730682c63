#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace Ostrel::Maths {

// An unbounded, thread-safe pool of reusable objects. Objects handed out belong to the taker until they
// come back through Put; the pool never destroys what it holds while it lives and only grows to the largest
// number of objects out at the same time.
template <typename T>
class ObjectPool {
public:
    // A pooled object, or null when the pool is empty.
    std::unique_ptr<T> TryTake() {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) return nullptr;
        std::unique_ptr<T> item = std::move(m_items.back());
        m_items.pop_back();
        return item;
    }

    void Put(std::unique_ptr<T> item) {
        if (!item) return;
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<T>> m_items;
};

// A shared cache of reusable TItem objects; TCache derives from it and is created once, thread-safely, on
// first use of Instance(). An object that is never returned is simply freed by its owner.
template <typename TCache, typename TItem>
class SKCacheBase {
public:
    static TCache& Instance() {
        static TCache instance;
        return instance;
    }

    // Puts a pooled object back once the taker has finished with it.
    void Return(std::unique_ptr<TItem> item) { m_pool.Put(std::move(item)); }

protected:
    SKCacheBase() = default;
    ~SKCacheBase() = default;

    ObjectPool<TItem> m_pool;
};

} // namespace Ostrel::Maths
