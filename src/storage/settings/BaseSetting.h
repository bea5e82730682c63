#pragma once
#include <memory>

#include "platform/base/Guid.h"
#include "storage/settings/PrivacySettings.h"
#include "storage/settings/Setting.h"

namespace Ostrel::Storage {

// The settings of the storage area itself.
class BaseSetting {
public:
    BaseSetting() = delete;

    // This installation's id; the empty GUID until start-up makes one. Local.
    static const Setting<Guid> DeviceId;
    // The online services the user allows; every one by default. Local.
    static const Setting<std::shared_ptr<const PrivacySettings>> Privacy;
};

} // namespace Ostrel::Storage
