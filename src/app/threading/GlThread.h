// The application's way to the render thread without holding the pipe: forwards to the one registered
// IPipe, resolved from the global service container on first use and kept for the process.
#pragma once

#include "app/threading/IPipe.h"

#include <functional>
#include <memory>

namespace Ostrel {

class GlThread {
public:
    GlThread() = delete;

    // The registered pipe; resolves IoC's IPipe on the first call (IoCException when there is none).
    // Thread-safe.
    static std::shared_ptr<IPipe> Pipe();
    // Gives the pipe directly (start-up, tests); null forgets it so that the next use resolves it again.
    static void SetPipe(std::shared_ptr<IPipe> pipe);

    // IPipe::InvokeAsync on the registered pipe, its task returned unchanged.
    template <class Fn>
    static auto InvokeAsync(Fn fn) {
        return Pipe()->InvokeAsync(std::move(fn));
    }
    // IPipe::Push / IPipe::Add on the registered pipe.
    static void Push(std::function<void()> action) { Pipe()->Push(std::move(action)); }
    static void Add(std::function<void()> action) { Pipe()->Add(std::move(action)); }
    // Pushes the action to the registered pipe, or runs it at once when no pipe is registered (then the
    // calling thread is the render thread).
    static void PushOrRun(std::function<void()> action);
};

} // namespace Ostrel
