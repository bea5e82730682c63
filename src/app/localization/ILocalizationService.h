#pragma once
#include "app/base/OstrelEvent.h"
#include "app/localization/LocKey.h"

#include <string>

namespace Ostrel {

// The texts of the current culture, as the rest of the system sees them (resolved from the
// service container).
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;

    // The text of key in the current culture; std::out_of_range for a key outside 0..1751.
    virtual std::string GetString(LocKey key) const = 0;
    // Switches to the culture that code resolves to; an unknown code is ignored.
    virtual void SetCulture(const std::string& code) = 0;
    // Switches to the operating system's user-interface culture.
    virtual void ResetToSystemCulture() = 0;
    // True for the right-to-left cultures "ar", "he" and "fa".
    virtual bool IsRTL() const = 0;
    virtual std::string CurrentCultureCode() const = 0;
    // Raised for all tabs after every switch, on the thread that switched.
    virtual OstrelEvent<>& CultureChanged() = 0;
};

} // namespace Ostrel
