#include "app/container/AppRows.h"

#include "app/base/LaunchService.h"
#include "app/container/GeneratedTypeFactory.h"
#include "app/localization/LocalizationService.h"
#include "app/notifications/IAFKService.h"
#include "app/notifications/ToastService.h"

namespace Ostrel {

void AddAppRows(GeneratedTypeFactory& factory) {
    factory.Row<LaunchService>();
    factory.Row<LocalizationService>();
    factory.Row<ToastService, IAFKService>();
}

} // namespace Ostrel
