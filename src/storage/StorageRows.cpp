#include "storage/StorageRows.h"

#include "app/container/GeneratedTypeFactory.h"
#include "app/entry/OstrelProgram.h"
#include "storage/CryptographyService.h"
#include "storage/settings/LocalSettingsStorage.h"
#include "storage/settings/SettingsService.h"

namespace Ostrel::Storage {

void AddStorageRegistrations() {
    GeneratedTypeFactory::AddRowSource([](GeneratedTypeFactory& factory) {
        factory.Row<LocalSettingsStorage>();
        // The roaming store comes with the account side; until it is registered roaming keys stay local.
        factory.Row<SettingsService>([](PicoContainer& container) {
            return std::make_shared<SettingsService>(container.Get<ILocalSettingsStorage>(),
                                                     container.TryGet<IRoamingSettingsStorage>());
        });
        factory.Row<CryptographyService>();
    });
    OstrelProgram::AddServiceRegistration([](PicoContainer& container) {
        container.Register<ILocalSettingsStorage, LocalSettingsStorage>();
        container.Register<ISettingsService, SettingsService>();
        container.Register<ICryptographyService, CryptographyService>();
    });
    OstrelProgram::AddStartupStep([](PicoContainer& container) { container.Get<ISettingsService>()->ApplyDeviceId(); });
}

} // namespace Ostrel::Storage
