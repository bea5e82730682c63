#pragma once

#include <functional>
#include <memory>

namespace Ostrel::Rendering {

// An opaque GPU context: the drawing context of a frame being drawn (proof that the context is current), or a
// lease obtained outside a frame, which its holder disposes.
class GpuContext {
public:
    virtual ~GpuContext() = default;
    // Gives a lease back. A frame's own context ignores it.
    virtual void Dispose() {}
};

// Process-wide access to the GPU context. Render thread only.
class GL {
public:
    GL() = delete;

    using ContextProvider = std::function<std::shared_ptr<GpuContext>()>;

    // The context current on this thread while pipe actions run; empty otherwise.
    static std::shared_ptr<GpuContext>& CurrentContext();
    // Where leases outside frames come from (the UI toolkit's renderer); none until it is set.
    static void SetContextProvider(ContextProvider provider);
    // A new lease, or null without a provider.
    static std::shared_ptr<GpuContext> LeaseContext();
};

} // namespace Ostrel::Rendering
