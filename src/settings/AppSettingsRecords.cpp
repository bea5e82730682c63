#include "settings/AppSettingsRecords.h"

#include <cmath>

namespace Ostrel::Settings {

namespace {

// Equal values, or both NaN.
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

AppStats AppStats::CountSave(bool isLocal) const {
    AppStats next = *this;
    ++next.UserSavesCount;
    if (isLocal) ++next.UserLocalSavesCount;
    return next;
}

AppUpdateMigration AppUpdateMigration::Run(const AppUpdateSettings& stored, const std::string& runningVersion) {
    AppUpdateMigration m;
    m.Settings = stored;
    m.Settings.LastInstalledAppVersion = runningVersion;
    m.VersionChanged = stored.LastInstalledAppVersion != runningVersion;
    if (!m.VersionChanged) return m;
    if (IsBlank(stored.LastShowedWhatsNewVersion)) {
        m.Settings.LastShowedWhatsNewVersion = runningVersion;
    } else if (*stored.LastShowedWhatsNewVersion < runningVersion) { // ordinal: "9.9" orders after "9.10"
        m.Settings.LastShowedWhatsNewVersion = runningVersion;
        m.WhatsNewDue = true;
    }
    return m;
}

bool MainWindowSettings::operator==(const MainWindowSettings& o) const {
    return SameDouble(Left, o.Left) && SameDouble(Top, o.Top) && SameDouble(Width, o.Width) &&
           SameDouble(Height, o.Height) && State == o.State && MonitorName == o.MonitorName;
}

bool MainWindowSettings::RestoresMaximized() const {
    auto value = static_cast<std::uint8_t>(State);
    return value == 2 || value == 3;
}

} // namespace Ostrel::Settings
