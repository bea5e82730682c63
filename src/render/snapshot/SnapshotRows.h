#pragma once

namespace Ostrel {
class PicoContainer;
}

namespace Ostrel::Rendering {

// Registers the snapshot service as itself and as the model's ISnapshotService, one object drawing with the
// container's renderer (a renderer of its own when there is none).
void RegisterSnapshotService(PicoContainer& container);
// Adds RegisterSnapshotService to the composition root's registrations. Call from main before start-up, after
// the render registrations.
void AddSnapshotRegistrations();

} // namespace Ostrel::Rendering
