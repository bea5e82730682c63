// Where work runs: the UI dispatcher, the render thread, a dedicated thread or the worker pool.
#pragma once

#include <functional>
#include <memory>

namespace Ostrel {

namespace detail {
class ExecutorAnchor;
}

class IExecutor {
public:
    IExecutor();
    virtual ~IExecutor();
    IExecutor(const IExecutor&) = delete;
    IExecutor& operator=(const IExecutor&) = delete;

    // Queues action to run later on this executor. Thread-safe. Never runs the action inline.
    // After the executor has stopped, the action is dropped.
    virtual void Post(std::function<void()> action) = 0;

    // True when the calling code runs on this executor. Thread-safe.
    virtual bool IsCurrent() const { return Current() == this; }

    // The executor whose work the calling thread is running, or null. Executors set it while they run work
    // (see ExecutorScope); an awaited Task resumes there.
    static IExecutor* Current();

    // A handle for posting here later that stays safe after the executor is gone: posts through it are
    // then dropped, like posts to a stopped executor. Code that posts back after an unknown delay (an
    // awaiting coroutine) keeps this instead of the executor. Thread-safe.
    const std::shared_ptr<detail::ExecutorAnchor>& Anchor() const { return m_anchor; }
    // Posts action through an anchor; false when its executor is gone and the action was dropped.
    static bool PostThrough(detail::ExecutorAnchor& anchor, std::function<void()> action);

protected:
    friend class ExecutorScope;
    static void SetCurrent(IExecutor* executor);

    // From now on posts through the anchor are dropped; waits for one under way on another thread. Every
    // executor calls it first in its destructor, before its queue goes (the base destructor is too late
    // for that, though it calls it as well). Idempotent.
    void RetireAnchor() noexcept;

private:
    std::shared_ptr<detail::ExecutorAnchor> m_anchor;
};

// Makes an executor the calling thread's current one for the scope's lifetime, restoring the previous
// one at the end. Not movable; use on one thread.
class ExecutorScope {
public:
    explicit ExecutorScope(IExecutor* executor) : m_previous(IExecutor::Current()) { IExecutor::SetCurrent(executor); }
    ~ExecutorScope() { IExecutor::SetCurrent(m_previous); }
    ExecutorScope(const ExecutorScope&) = delete;
    ExecutorScope& operator=(const ExecutorScope&) = delete;

private:
    IExecutor* m_previous;
};

} // namespace Ostrel
