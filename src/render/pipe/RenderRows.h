#pragma once

namespace Ostrel::Rendering {

// Registers the renderer, the render service and the render pipe (IPipe, IFrameRenderer; in place of the
// application host's stand-in pipe) and the canvas of the main window. Call from main before start-up.
void AddRenderRegistrations();

} // namespace Ostrel::Rendering
