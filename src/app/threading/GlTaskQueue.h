// A serial queue of actions run on the render thread one after another: each is handed to the registered
// pipe and the next starts only once the pipe has run it, so they go at most as fast as frames drain them.
#pragma once

#include <functional>
#include <memory>

namespace Ostrel {

class IExecutor;
class IPipe;

class GlTaskQueue {
public:
    // Starts the loop at once, on the shared worker pool (or on executor, when given), handing actions to
    // GlThread's registered pipe.
    GlTaskQueue();
    explicit GlTaskQueue(IExecutor& executor);
    // Dispose().
    ~GlTaskQueue();
    GlTaskQueue(const GlTaskQueue&) = delete;
    GlTaskQueue& operator=(const GlTaskQueue&) = delete;

    // Appends action. A failing action is raised through the pipe's UnhandledException and the queue goes
    // on with the next. Thread-safe.
    void Push(std::function<void()> action);

    // Ends an idle loop now; a busy one runs what is queued and then ends. Actions pushed after that are
    // never run. Idempotent, thread-safe.
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace Ostrel
