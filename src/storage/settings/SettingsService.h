#pragma once
#include <memory>

#include "storage/settings/ISettingsService.h"
#include "storage/settings/ISettingsStorage.h"

namespace Ostrel::Storage {

class SettingsService final : public ISettingsService {
public:
    // roaming may be null (no account side in this build): roaming keys are then kept by the local store.
    SettingsService(std::shared_ptr<ILocalSettingsStorage> local, std::shared_ptr<IRoamingSettingsStorage> roaming);

    using ISettingsService::Get;
    using ISettingsService::Set;
    std::any GetAny(const SettingBase& setting) override;
    void SetAny(const SettingBase& setting, std::any value) override;
    void ApplyDeviceId() override;
    OstrelEvent<std::string>& SettingChanged() override { return m_settingChanged; }

private:
    ISettingsStorage& StoreFor(const SettingBase& setting);

    std::shared_ptr<ILocalSettingsStorage> m_local;
    std::shared_ptr<IRoamingSettingsStorage> m_roaming;
    OstrelEvent<std::string> m_settingChanged;
    Subscription m_localChanged;
    Subscription m_roamingChanged;
};

} // namespace Ostrel::Storage
