#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/base/OstrelEvent.h"
#include "platform/base/Task.h"

namespace Ostrel {

// Whether the internet is reachable, and a notice when that changes.
class INetworkService {
public:
    virtual ~INetworkService() = default;

    // One probe: an HTTP GET of the address (or the configured one); any response counts as reachable.
    virtual Task<bool> CheckInternetConnection(std::optional<std::string> address = std::nullopt) = 0;
    // Completes once the first check after start-up has an outcome.
    virtual Task<> WaitForInitialize() = 0;
    // Waits for the first check and, while offline with reconnection running, for the connection to return.
    virtual Task<> WaitForInternetConnection() = 0;
    // Probes at the retry interval until the internet is reachable.
    virtual Task<> WaitForConnection() = 0;

    virtual bool IsInternetAvailable() const = 0;
    // Raised for every tab with the new reachability, on the thread that found it out.
    virtual OstrelEvent<bool>& InternetAvailabilityChanged() = 0;
};

} // namespace Ostrel
