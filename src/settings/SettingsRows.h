#pragma once

namespace Ostrel::Settings {

// Adds the settings area's services to start-up: the font catalogue over the stored font settings, as
// singletons of the global container. Call from the executable's main, after the storage registrations.
void AddSettingsRegistrations();

} // namespace Ostrel::Settings
