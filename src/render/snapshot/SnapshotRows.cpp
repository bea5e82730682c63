#include "render/snapshot/SnapshotRows.h"

#include "app/container/PicoContainer.h"
#include "app/entry/OstrelProgram.h"
#include "render/renderer/Renderer.h"
#include "render/snapshot/SnapshotService.h"

namespace Ostrel::Rendering {

void RegisterSnapshotService(PicoContainer& container) {
    auto service = std::make_shared<SnapshotService>(container.TryGet<Renderer>());
    container.Register<SnapshotService>(service);
    container.Register<Vaz::ISnapshotService>(service);
}

void AddSnapshotRegistrations() { OstrelProgram::AddServiceRegistration(RegisterSnapshotService); }

} // namespace Ostrel::Rendering
