#pragma once
#include "app/audio/IRecordingDevice.h"
#include "mvvm/core/ViewModelBase.h"

namespace Ostrel {

// The device-menu entry shown until microphone access is granted; it stands for no device.
class RecordingDevicePermissionViewModel final : public ViewModelBase, public IRecordingDevice {
public:
    std::string DeviceName() const override { return {}; }
};

} // namespace Ostrel
