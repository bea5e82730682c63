#include "storage/settings/BaseSetting.h"

#include "storage/json/JsonContracts.h"

namespace Ostrel::Storage {

const Setting<Guid> BaseSetting::DeviceId("DeviceId", false, Guid::Empty(), JsonContracts::Guid());
const Setting<std::shared_ptr<const PrivacySettings>> BaseSetting::Privacy("Privacy", false,
                                                                           std::make_shared<const PrivacySettings>(),
                                                                           PrivacySettings::Json());

} // namespace Ostrel::Storage
