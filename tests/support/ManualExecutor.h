// An executor whose work runs only when a test asks, on the test's thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/base/Executor.h"

namespace Ostrel::Testing {

class ManualExecutor final : public IExecutor {
public:
    void Post(std::function<void()> action) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
    }
    // Runs what is queued, also what that queues; the number of actions run.
    int RunAll() {
        int count = 0;
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(m_mutex);
                if (m_queue.empty()) return count;
                action = std::move(m_queue.front());
                m_queue.pop_front();
            }
            action();
            ++count;
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

} // namespace Ostrel::Testing
