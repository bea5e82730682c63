#include "platform/base/WorkerPool.h"

#include <pthread.h>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Ostrel {

namespace {
void ReportActionFailure(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: unhandled exception: %s\n", where, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unhandled unknown exception\n", where);
    }
}
} // namespace

struct WorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

WorkerPool::WorkerPool(std::size_t threadCount, std::string name) : m_impl(std::make_shared<Impl>()) {
    threadCount = std::max<std::size_t>(threadCount, 1);
    for (std::size_t i = 0; i < threadCount; ++i) {
        std::string threadName = (name + "-" + std::to_string(i)).substr(0, 15);
        // Each thread shares the state: an action may destroy the pool, and its thread then still locks it.
        m_impl->threads.emplace_back([this, shared = m_impl, threadName] {
            pthread_setname_np(pthread_self(), threadName.c_str());
            ExecutorScope scope(this);
            Impl& impl = *shared;
            std::unique_lock lock(impl.mutex);
            for (;;) {
                impl.wake.wait(lock, [&] { return impl.stopping || !impl.queue.empty(); });
                if (impl.stopping) return;
                auto action = std::move(impl.queue.front());
                impl.queue.pop_front();
                lock.unlock();
                try {
                    action();
                } catch (...) {
                    ReportActionFailure(threadName.c_str());
                }
                action = nullptr;
                lock.lock();
            }
        });
    }
}

WorkerPool::~WorkerPool() {
    RetireAnchor();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
        dropped.swap(m_impl->queue);
    }
    m_impl->wake.notify_all();
    for (auto& t : m_impl->threads) {
        if (t.get_id() == std::this_thread::get_id())
            t.detach();
        else
            t.join();
    }
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool* pool = new WorkerPool(std::max(2u, std::thread::hardware_concurrency()), "ostrel-pool");
    return *pool;
}

void WorkerPool::Post(std::function<void()> action) {
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->stopping) return;
        m_impl->queue.push_back(std::move(action));
    }
    m_impl->wake.notify_one();
}

bool WorkerPool::IsCurrent() const { return IExecutor::Current() == this; }

std::size_t WorkerPool::ThreadCount() const { return m_impl->threads.size(); }

} // namespace Ostrel
