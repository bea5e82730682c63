// One dedicated, named thread running posted work in FIFO order.
#pragma once

#include "platform/base/Executor.h"

#include <memory>
#include <string>
#include <thread>

namespace Ostrel {

class ThreadExecutor final : public IExecutor {
public:
    // Starts the thread; name is shortened to the 15 characters a thread name can hold.
    explicit ThreadExecutor(std::string name = "ostrel-thread");
    // Stop() and join. Destroying it on its own thread detaches instead.
    ~ThreadExecutor() override;
    ThreadExecutor(const ThreadExecutor&) = delete;
    ThreadExecutor& operator=(const ThreadExecutor&) = delete;

    // Queues action; thread-safe. Work posted after Stop() is dropped. Exceptions thrown by an action are
    // written to the error stream and do not stop the thread.
    void Post(std::function<void()> action) override;
    bool IsCurrent() const override;

    // Ends the thread once the work already queued has run (work it posts itself still runs as well,
    // outside posts are dropped). Returns at once; the destructor waits. Idempotent, thread-safe.
    void Stop();
    bool IsStopped() const;
    std::thread::id ThreadId() const;
    const std::string& Name() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace Ostrel
