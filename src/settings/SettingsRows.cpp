#include "settings/SettingsRows.h"

#include "app/container/GeneratedTypeFactory.h"
#include "app/container/PicoContainer.h"
#include "app/entry/OstrelProgram.h"
#include "fonts/FontsRows.h"
#include "fonts/FontsService.h"
#include "settings/StoredCanvasDisplaySettings.h"
#include "settings/StoredFontSettings.h"
#include "storage/settings/ISettingsService.h"

namespace Ostrel::Settings {

void AddSettingsRegistrations() {
    GeneratedTypeFactory::AddRowSource([](GeneratedTypeFactory& factory) {
        factory.Row<StoredFontSettings>([](PicoContainer& container) {
            return std::make_shared<StoredFontSettings>(container.Get<Storage::ISettingsService>());
        });
        factory.Row<StoredCanvasDisplaySettings>([](PicoContainer& container) {
            return std::make_shared<StoredCanvasDisplaySettings>(container.Get<Storage::ISettingsService>());
        });
    });
    GeneratedTypeFactory::AddRowSource(&Fonts::AddFontsRows);
    OstrelProgram::AddServiceRegistration([](PicoContainer& container) {
        container.Register<Fonts::IFontSettings, StoredFontSettings>();
        container.Register<Vaz::ICanvasDisplaySettings, StoredCanvasDisplaySettings>();
        container.Register<Fonts::FontsService>();
    });
}

} // namespace Ostrel::Settings
