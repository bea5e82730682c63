#pragma once
#include "app/audio/IRecordingDevice.h"
#include "mvvm/core/ViewModelBase.h"

namespace Ostrel {

// One capture device in the device menu.
class RecordingDeviceViewModel final : public ViewModelBase, public IRecordingDevice {
public:
    explicit RecordingDeviceViewModel(std::string deviceName) : m_deviceName(std::move(deviceName)) {}

    std::string DeviceName() const override { return m_deviceName; }
    // Whether this is the device recordings are taken from.
    bool IsCurrent() const { return Get<bool>("IsCurrent"); }
    void SetIsCurrent(bool value) { Set(value, "IsCurrent"); }

private:
    std::string m_deviceName;
};

} // namespace Ostrel
