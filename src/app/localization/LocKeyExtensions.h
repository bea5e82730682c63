#pragma once
#include "app/localization/LocKey.h"

#include <memory>
#include <string>

namespace Ostrel {

class ILocalizationService;

// Static access to the process-wide localization service, for code that has no service container
// at hand (static helpers, date texts).
class LocKeyExtensions {
public:
    // Replaces the service (tests; null makes the next use ask the container again).
    static void SetService(std::shared_ptr<ILocalizationService> service);

    // The service, taken from the global service container on first use; InvalidOperationException
    // when there is neither a service set nor one in the container.
    static std::shared_ptr<ILocalizationService> Service();

    // The text of key in the current culture.
    static std::string GetString(LocKey key);
};

} // namespace Ostrel
