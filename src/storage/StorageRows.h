#pragma once

namespace Ostrel::Storage {

// Adds the storage area's services to start-up: the local settings store and the settings service as singletons
// of the global container, and the device id applied once the container exists. Call from the executable's main.
void AddStorageRegistrations();

} // namespace Ostrel::Storage
