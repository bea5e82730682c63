#pragma once
#include <memory>
#include "app/audio/IAudioViewModel.h"
#include "app/base/OstrelHandler.h"
#include "mvvm/core/ViewModelBase.h"

namespace Ostrel {

class IAudioService;
class ICaptureDeviceSource;
class ILocalizationService;
class IMicrophoneAccess;
class IRecordingDeviceSetting;
class IToastService;
enum class LocKey : std::uint16_t;

// Keeps the capture-device menu, remembers the chosen device in the "RecordingDevice" setting
// and opens it on the audio service. Lives on the UI thread; the access announcement may come
// from any thread and is handled on the UI thread.
class AudioViewModel final : public ViewModelBase, public IAudioViewModel {
public:
    // devices: where capture devices are listed and opened (the system's OpenAL devices by default).
    AudioViewModel(std::shared_ptr<IAudioService> audioService, std::shared_ptr<IMicrophoneAccess> environment,
                   std::shared_ptr<IRecordingDeviceSetting> settings, std::shared_ptr<IToastService> toasts,
                   std::shared_ptr<ILocalizationService> localization,
                   std::shared_ptr<ICaptureDeviceSource> devices = nullptr);
    ~AudioViewModel() override;

    const DeviceList& Devices() const override { return m_devices; }
    bool IsMicrophoneAccessGranted() const override { return Get<bool>("IsMicrophoneAccessGranted"); }
    // More than one entry, or any entry while access is not granted yet.
    bool CanSelectDevice() const override;
    std::shared_ptr<SetRecordingDeviceCommandType> SetRecordingDeviceCommand() override;
    bool UpdateCaptureDevices() override;

    // Marks the device current, stores its name and opens it (null: no device; the default one is opened).
    void SetRecordingDevice(const std::shared_ptr<IRecordingDevice>& device);
    // Chooses the remembered device, else the first one; only once access is granted.
    void LoadRecordingDevice();
    // Fills the menu with the devices present and chooses the remembered one. Any thread.
    void OnMicrophoneAccessGranted();

    void CleanUp() override;

private:
    void GrantAccess();
    bool CanSetRecordingDevice(const std::shared_ptr<IRecordingDevice>& device);
    void ShowWarning(LocKey key);
    std::shared_ptr<IRecordingDevice> FirstDevice(bool currentOnly) const;

    std::shared_ptr<IAudioService> m_audioService;
    std::shared_ptr<IMicrophoneAccess> m_environment;
    std::shared_ptr<IRecordingDeviceSetting> m_settings;
    std::shared_ptr<IToastService> m_toasts;
    std::shared_ptr<ILocalizationService> m_localization;
    std::shared_ptr<ICaptureDeviceSource> m_deviceSource;
    DeviceList m_devices;
    OstrelHandler<> m_accessHandler;
    bool m_subscribed = false;
};

} // namespace Ostrel
