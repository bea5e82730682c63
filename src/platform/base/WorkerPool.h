// A fixed pool of background threads sharing one FIFO queue.
#pragma once

#include "platform/base/Executor.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Ostrel {

class WorkerPool final : public IExecutor {
public:
    // Starts threadCount threads (at least one), named name-N. Thread-safe once constructed.
    explicit WorkerPool(std::size_t threadCount, std::string name = "ostrel-worker");
    // Drops queued work that has not started and joins the threads (waiting for running work). An action
    // may destroy its own pool: its thread is then detached and ends when the action returns.
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide background pool, one thread per core and at least two. Never destroyed.
    static WorkerPool& Shared();

    // Queues action for any of the threads; dropped once the pool is being destroyed. Exceptions thrown by
    // an action are written to the error stream and do not stop the thread.
    void Post(std::function<void()> action) override;
    bool IsCurrent() const override;
    std::size_t ThreadCount() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace Ostrel
