#pragma once

namespace Ostrel::Rendering {

// Registers the render pipe as the process's render-thread queue (IPipe) and frame entry (IFrameRenderer), in
// place of the stand-in pipe of the application host. Call from the executable's main before start-up.
void AddRenderRegistrations();

} // namespace Ostrel::Rendering
