// Where work runs: the UI dispatcher, the render thread, a dedicated thread or the worker pool.
#pragma once

#include <functional>

namespace Ostrel {

class IExecutor {
public:
    virtual ~IExecutor() = default;

    // Queues action to run later on this executor. Thread-safe. Never runs the action inline.
    // After the executor has stopped, the action is dropped.
    virtual void Post(std::function<void()> action) = 0;

    // True when the calling code runs on this executor. Thread-safe.
    virtual bool IsCurrent() const { return Current() == this; }

    // The executor whose work the calling thread is running, or null. Executors set it while they run work
    // (see ExecutorScope); an awaited Task resumes there.
    static IExecutor* Current();

protected:
    friend class ExecutorScope;
    static void SetCurrent(IExecutor* executor);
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
