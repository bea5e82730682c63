#include "render/pipe/RenderRows.h"

#include "app/container/PicoContainer.h"
#include "app/entry/OstrelProgram.h"
#include "render/canvas/OstrelCanvas.h"
#include "render/canvas/RenderService.h"
#include "render/pipe/RenderPipe.h"
#include "render/renderer/Renderer.h"

namespace Ostrel::Rendering {

void AddRenderRegistrations() {
    OstrelProgram::AddServiceRegistration([](PicoContainer& container) {
        auto renderer = std::make_shared<Renderer>();
        auto service = std::make_shared<RenderService>(renderer);
        auto pipe = std::make_shared<RenderPipe>(service);
        service->SetPipe(pipe.get());
        container.Register<IPipe>(pipe);
        container.Register<IFrameRenderer>(pipe);
        container.Register<Renderer>(renderer);
        container.Register<RenderService>(service);
        container.Register<IRenderService>(service);
    });
    OstrelProgram::SetCanvasFactory([](PicoContainer& container) -> std::shared_ptr<UI::Control> {
        auto service = container.TryGet<RenderService>();
        auto frameRenderer = container.TryGet<IFrameRenderer>();
        if (!service || !frameRenderer) return nullptr;
        return std::make_shared<OstrelCanvas>(service, *frameRenderer);
    });
}

} // namespace Ostrel::Rendering
