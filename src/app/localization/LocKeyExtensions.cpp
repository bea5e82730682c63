#include "app/localization/LocKeyExtensions.h"

#include "app/container/IoC.h"
#include "app/localization/ILocalizationService.h"
#include "platform/base/Exceptions.h"

#include <atomic>

namespace Ostrel {

namespace {

std::atomic<std::shared_ptr<ILocalizationService>>& Slot() {
    static std::atomic<std::shared_ptr<ILocalizationService>> slot;
    return slot;
}

} // namespace

void LocKeyExtensions::SetService(std::shared_ptr<ILocalizationService> service) { Slot().store(std::move(service)); }

std::shared_ptr<ILocalizationService> LocKeyExtensions::Service() {
    auto service = Slot().load();
    if (service) return service;
    // First use: take the service container's singleton and keep it.
    try {
        service = IoC::TryGet<ILocalizationService>();
    } catch (const InvalidOperationException&) {
        // no container yet
    }
    if (!service) throw InvalidOperationException("The localization service has not been set up.");
    std::shared_ptr<ILocalizationService> expected;
    if (!Slot().compare_exchange_strong(expected, service)) return expected;
    return service;
}

std::string LocKeyExtensions::GetString(LocKey key) { return Service()->GetString(key); }

} // namespace Ostrel
