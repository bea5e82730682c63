#include "app/threading/GlThread.h"

#include "app/container/IoC.h"
#include "platform/base/Exceptions.h"

#include <mutex>

namespace Ostrel {

namespace {
std::mutex g_mutex;
std::shared_ptr<IPipe> g_pipe;
} // namespace

std::shared_ptr<IPipe> GlThread::Pipe() {
    {
        std::lock_guard lock(g_mutex);
        if (g_pipe) return g_pipe;
    }
    // Resolved outside the lock: building the pipe may itself come back here.
    auto resolved = IoC::Get<IPipe>();
    std::lock_guard lock(g_mutex);
    if (!g_pipe) g_pipe = std::move(resolved);
    return g_pipe;
}

void GlThread::PushOrRun(std::function<void()> action) {
    std::shared_ptr<IPipe> pipe;
    try {
        pipe = Pipe();
    } catch (const Exception&) {
        // no render pipe registered
    }
    if (pipe)
        pipe->Push(std::move(action));
    else
        action();
}

void GlThread::SetPipe(std::shared_ptr<IPipe> pipe) {
    std::lock_guard lock(g_mutex);
    g_pipe = std::move(pipe);
}

} // namespace Ostrel
