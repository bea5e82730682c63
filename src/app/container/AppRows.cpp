#include "app/container/AppRows.h"

#include "app/base/LaunchService.h"
#include "app/base/NetworkService.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/localization/LocalizationService.h"
#include "app/notifications/IAFKService.h"
#include "app/notifications/ToastService.h"
#include "app/threading/IPipe.h"
#include "app/threading/ThreadRenderPipe.h"

namespace Ostrel {

void AddAppRows(GeneratedTypeFactory& factory) {
    factory.Row<LaunchService>();
    factory.Row<LocalizationService>();
    factory.Row<ToastService, IAFKService>();
    factory.Row<NetworkService>([](PicoContainer&) { return NetworkService::Create(); });
    // Until the renderer's own pipe exists, render-thread work runs on a dedicated thread.
    factory.Row<ThreadRenderPipe>([](PicoContainer&) { return std::make_shared<ThreadRenderPipe>(); });
}

} // namespace Ostrel
