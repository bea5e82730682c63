#pragma once

#include "platform/base/Executor.h"

namespace Ostrel {

class IPipe;

// The render thread's executor. Its pipe makes it the current executor while it drains its queue and draws,
// so code awaiting there resumes on the render thread: Post queues the continuation through the pipe's Add,
// to run later in the same drain or at the next one (a pipe that does not queue runs it at once).
class GlThreadContext final : public IExecutor {
public:
    // pipe: the pipe that owns this context and outlives it.
    explicit GlThreadContext(IPipe& pipe) : m_pipe(pipe) {}
    ~GlThreadContext() override { RetireAnchor(); }

    void Post(std::function<void()> action) override;
    // A synchronous send runs the action directly.
    void Send(const std::function<void()>& action) { action(); }

private:
    IPipe& m_pipe;
};

} // namespace Ostrel
