#include "platform/base/ThreadExecutor.h"

#include <pthread.h>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

namespace Ostrel {

struct ThreadExecutor::Impl {
    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::thread thread;
    std::thread::id id;
};

ThreadExecutor::ThreadExecutor(std::string name) : m_impl(std::make_shared<Impl>()) {
    m_impl->name = std::move(name);
    std::unique_lock lock(m_impl->mutex);
    m_impl->thread = std::thread([this, impl = m_impl] {
        pthread_setname_np(pthread_self(), impl->name.substr(0, 15).c_str());
        ExecutorScope scope(this);
        std::unique_lock lock(impl->mutex);
        for (;;) {
            impl->wake.wait(lock, [&] { return impl->stopping || !impl->queue.empty(); });
            if (impl->queue.empty()) return; // stopping and drained
            auto action = std::move(impl->queue.front());
            impl->queue.pop_front();
            lock.unlock();
            try {
                action();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: unhandled exception: %s\n", impl->name.c_str(), e.what());
            } catch (...) {
                std::fprintf(stderr, "%s: unhandled unknown exception\n", impl->name.c_str());
            }
            action = nullptr;
            lock.lock();
        }
    });
    m_impl->id = m_impl->thread.get_id();
}

ThreadExecutor::~ThreadExecutor() {
    RetireAnchor();
    Stop();
    if (!m_impl->thread.joinable()) return;
    if (m_impl->thread.get_id() == std::this_thread::get_id())
        m_impl->thread.detach();
    else
        m_impl->thread.join();
}

void ThreadExecutor::Post(std::function<void()> action) {
    {
        std::lock_guard lock(m_impl->mutex);
        if (m_impl->stopping && std::this_thread::get_id() != m_impl->id) return;
        m_impl->queue.push_back(std::move(action));
    }
    m_impl->wake.notify_one();
}

bool ThreadExecutor::IsCurrent() const { return std::this_thread::get_id() == m_impl->id; }

void ThreadExecutor::Stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->wake.notify_all();
}

bool ThreadExecutor::IsStopped() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->stopping;
}

std::thread::id ThreadExecutor::ThreadId() const { return m_impl->id; }

const std::string& ThreadExecutor::Name() const { return m_impl->name; }

} // namespace Ostrel
