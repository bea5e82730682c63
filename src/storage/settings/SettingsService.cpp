#include "storage/settings/SettingsService.h"

#include "app/base/Core.h"
#include "platform/base/Exceptions.h"
#include "storage/settings/BaseSetting.h"

namespace Ostrel::Storage {

SettingsService::SettingsService(std::shared_ptr<ILocalSettingsStorage> local,
                                 std::shared_ptr<IRoamingSettingsStorage> roaming)
    : m_local(std::move(local)), m_roaming(std::move(roaming)) {
    if (!m_local) throw ArgumentNullException("local");
    auto raise = [this](ISettingsStorage&, const std::string& key) { m_settingChanged.InvokeGlobal(key); };
    m_localChanged = m_local->OnSettingChanged().Subscribe(raise);
    if (m_roaming) m_roamingChanged = m_roaming->OnSettingChanged().Subscribe(raise);
}

ISettingsStorage& SettingsService::StoreFor(const SettingBase& setting) {
    if (setting.IsRoaming() && m_roaming) return *m_roaming;
    return *m_local;
}

std::any SettingsService::GetAny(const SettingBase& setting) { return StoreFor(setting).GetAny(setting); }

void SettingsService::SetAny(const SettingBase& setting, std::any value) {
    StoreFor(setting).SetAny(setting, std::move(value));
}

void SettingsService::ApplyDeviceId() {
    Guid id = m_local->Get(BaseSetting::DeviceId);
    if (id.IsEmpty()) {
        id = Guid::NewGuid();
        m_local->Set(BaseSetting::DeviceId, id);
    }
    Core::SetDeviceId(id);
}

} // namespace Ostrel::Storage
