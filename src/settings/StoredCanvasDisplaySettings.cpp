#include "settings/StoredCanvasDisplaySettings.h"

#include "settings/Setting.h"
#include "storage/settings/ISettingsService.h"

namespace Ostrel::Settings {

StoredCanvasDisplaySettings::StoredCanvasDisplaySettings(std::shared_ptr<Storage::ISettingsService> settings)
    : m_settings(std::move(settings)) {}

bool StoredCanvasDisplaySettings::ShowSlices() const {
    auto canvas = m_settings->Get(Setting::Canvas);
    return canvas ? canvas->ShowSlices : CanvasSettings().ShowSlices;
}

bool StoredCanvasDisplaySettings::ShowPrototyping() const {
    auto canvas = m_settings->Get(Setting::Canvas);
    return canvas ? canvas->ShowPrototyping : CanvasSettings().ShowPrototyping;
}

} // namespace Ostrel::Settings
