#pragma once
#include <any>
#include <string>

#include "app/base/OstrelEvent.h"
#include "storage/settings/Setting.h"

namespace Ostrel::Storage {

// Typed access to every setting: a roaming key goes to the roaming store, any other to the local store; every
// change raises SettingChanged with the key, for the global and every tab's subscribers. Thread-safe.
class ISettingsService {
public:
    virtual ~ISettingsService() = default;

    template <class T>
    T Get(const Setting<T>& setting) {
        return std::any_cast<T>(GetAny(setting));
    }
    template <class T>
    void Set(const Setting<T>& setting, T value) {
        SetAny(setting, std::any(std::move(value)));
    }
    // Stores change(current value): a read, a change and a write in a row (callers updating one key from
    // several threads serialize their calls themselves).
    template <class T, class Change>
    void Update(const Setting<T>& setting, Change&& change) {
        Set(setting, T(change(Get(setting))));
    }

    virtual std::any GetAny(const SettingBase& setting) = 0;
    virtual void SetAny(const SettingBase& setting, std::any value) = 0;
    // Reads this installation's device id from the local store, makes and stores one when there is none, and
    // publishes it (Core::DeviceId). Once, at start-up.
    virtual void ApplyDeviceId() = 0;
    virtual OstrelEvent<std::string>& SettingChanged() = 0;
};

} // namespace Ostrel::Storage
