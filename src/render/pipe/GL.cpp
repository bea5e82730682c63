#include "render/pipe/GL.h"

#include <mutex>

namespace Ostrel::Rendering {

namespace {
std::mutex s_providerMutex;
GL::ContextProvider s_provider;
} // namespace

std::shared_ptr<GpuContext>& GL::CurrentContext() {
    // Current per thread, as a drawing context is: pipe actions and frames run on different threads.
    thread_local std::shared_ptr<GpuContext> s_current;
    return s_current;
}

void GL::SetContextProvider(ContextProvider provider) {
    std::lock_guard lock(s_providerMutex);
    s_provider = std::move(provider);
}

std::shared_ptr<GpuContext> GL::LeaseContext() {
    ContextProvider provider;
    {
        std::lock_guard lock(s_providerMutex);
        provider = s_provider;
    }
    return provider ? provider() : nullptr;
}

} // namespace Ostrel::Rendering
