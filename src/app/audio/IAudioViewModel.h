#pragma once
#include <memory>
#include <vector>
#include "app/audio/IRecordingDevice.h"
#include "mvvm/core/RelayCommand.h"

namespace Ostrel {

// The capture-device menu and the check made before every recording. UI thread.
class IAudioViewModel {
public:
    using DeviceList = std::vector<std::shared_ptr<IRecordingDevice>>;
    using SetRecordingDeviceCommandType = RelayCommand<std::shared_ptr<IRecordingDevice>>;

    virtual ~IAudioViewModel() = default;

    // The menu entries; a change raises PropertyChanged("Devices").
    virtual const DeviceList& Devices() const = 0;
    virtual bool IsMicrophoneAccessGranted() const = 0;
    virtual bool CanSelectDevice() const = 0;
    virtual std::shared_ptr<SetRecordingDeviceCommandType> SetRecordingDeviceCommand() = 0;
    // Refreshes the device list and reopens the current device; false (with a warning toast)
    // while microphone access is not granted.
    virtual bool UpdateCaptureDevices() = 0;
};

} // namespace Ostrel
