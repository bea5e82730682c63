#pragma once
#include <any>
#include <optional>
#include <string>

#include "platform/base/Event.h"
#include "storage/settings/Setting.h"

namespace Ostrel::Storage {

// A store of settings values by key. Get returns the stored value or the key's default; Set keeps the value and
// raises OnSettingChanged (synchronously, on the calling thread). Thread-safe.
class ISettingsStorage {
public:
    virtual ~ISettingsStorage() = default;

    template <class T>
    T Get(const Setting<T>& setting) {
        return std::any_cast<T>(GetAny(setting));
    }
    template <class T>
    void Set(const Setting<T>& setting, T value) {
        SetAny(setting, std::any(std::move(value)));
    }

    // The value of setting, holding its value type.
    virtual std::any GetAny(const SettingBase& setting) = 0;
    // value must hold setting's value type.
    virtual void SetAny(const SettingBase& setting, std::any value) = 0;
    // (store, key) after a value was set or first read from its file.
    virtual Event<ISettingsStorage&, const std::string&>& OnSettingChanged() = 0;
};

// The settings kept on this machine. SaveSerialized puts a value's JSON text (from a roaming download) under a
// key, or removes the key's value when the text is absent; keys that were never declared are refused.
class ILocalSettingsStorage : public ISettingsStorage {
public:
    virtual void SaveSerialized(const std::string& key, const std::optional<std::string>& text) = 0;
};

// The settings kept with the signed-in account (implemented by the cloud side).
class IRoamingSettingsStorage : public ISettingsStorage {};

} // namespace Ostrel::Storage
