#include "render/IRenderService.h"

#include "render/ViewPort.h"

namespace Ostrel::Rendering {

gfx::SKRect IRenderService::VisibleArea() const {
    auto viewPort = ViewPort();
    return viewPort ? viewPort->VisibleArea() : gfx::SKRect();
}

} // namespace Ostrel::Rendering
