#include "render/pipe/RenderRows.h"

#include "app/container/PicoContainer.h"
#include "app/entry/OstrelProgram.h"
#include "render/pipe/RenderPipe.h"

namespace Ostrel::Rendering {

void AddRenderRegistrations() {
    OstrelProgram::AddServiceRegistration([](PicoContainer& container) {
        auto pipe = std::make_shared<RenderPipe>();
        container.Register<IPipe>(pipe);
        container.Register<IFrameRenderer>(pipe);
    });
}

} // namespace Ostrel::Rendering
