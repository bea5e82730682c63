#include "app/audio/AudioViewModel.h"
#include <algorithm>
#include <thread>
#include "app/audio/AudioService.h"
#include "app/audio/CaptureDevices.h"
#include "app/audio/IMicrophoneAccess.h"
#include "app/audio/IRecordingDeviceSetting.h"
#include "app/audio/RecordingDevicePermissionViewModel.h"
#include "app/audio/RecordingDeviceViewModel.h"
#include "app/localization/ILocalizationService.h"
#include "app/localization/LocKey.h"
#include "app/notifications/IToastService.h"
#include "app/notifications/Toast.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

AudioViewModel::AudioViewModel(std::shared_ptr<IAudioService> audioService,
                               std::shared_ptr<IMicrophoneAccess> environment,
                               std::shared_ptr<IRecordingDeviceSetting> settings, std::shared_ptr<IToastService> toasts,
                               std::shared_ptr<ILocalizationService> localization,
                               std::shared_ptr<ICaptureDeviceSource> devices)
    : m_audioService(std::move(audioService)),
      m_environment(std::move(environment)),
      m_settings(std::move(settings)),
      m_toasts(std::move(toasts)),
      m_localization(std::move(localization)),
      m_deviceSource(devices ? std::move(devices) : CaptureDevices::System()),
      m_accessHandler(this, &AudioViewModel::OnMicrophoneAccessGranted) {
    if (!m_audioService) throw ArgumentNullException("audioService");
    if (!m_environment) throw ArgumentNullException("environment");
    if (!m_settings) throw ArgumentNullException("settings");
    m_devices.push_back(std::make_shared<RecordingDevicePermissionViewModel>());
    LoadRecordingDevice();
    m_environment->MicrophoneAccessGranted().Subscribe(m_accessHandler);
    m_subscribed = true;
}

AudioViewModel::~AudioViewModel() {
    // The handler holds this object by address: it must not outlive it.
    if (m_subscribed) m_environment->MicrophoneAccessGranted().Unsubscribe(m_accessHandler);
}

void AudioViewModel::CleanUp() {
    if (m_subscribed) {
        m_environment->MicrophoneAccessGranted().Unsubscribe(m_accessHandler);
        m_subscribed = false;
    }
    ViewModelBase::CleanUp();
}

bool AudioViewModel::CanSelectDevice() const {
    return m_devices.size() > 1 || (!m_devices.empty() && !IsMicrophoneAccessGranted());
}

bool AudioViewModel::CanSetRecordingDevice(const std::shared_ptr<IRecordingDevice>&) { return CanSelectDevice(); }

std::shared_ptr<IAudioViewModel::SetRecordingDeviceCommandType> AudioViewModel::SetRecordingDeviceCommand() {
    return GetCommand<std::shared_ptr<IRecordingDevice>>(
        &AudioViewModel::SetRecordingDevice, &AudioViewModel::CanSetRecordingDevice, "SetRecordingDeviceCommand");
}

std::shared_ptr<IRecordingDevice> AudioViewModel::FirstDevice(bool currentOnly) const {
    for (const auto& entry : m_devices) {
        if (auto device = std::dynamic_pointer_cast<RecordingDeviceViewModel>(entry);
            device && (!currentOnly || device->IsCurrent()))
            return device;
    }
    return nullptr;
}

void AudioViewModel::SetRecordingDevice(const std::shared_ptr<IRecordingDevice>& device) {
    RaisePropertyChanged("CanSelectDevice");
    for (const auto& entry : m_devices) {
        if (auto item = std::dynamic_pointer_cast<RecordingDeviceViewModel>(entry))
            item->SetIsCurrent(device && item->DeviceName() == device->DeviceName());
    }
    std::optional<std::string> name;
    if (device) name = device->DeviceName();
    m_settings->SetRecordingDevice(name);

    // Close first: some systems open a capture device only once.
    m_audioService->SetCaptureDevice(nullptr);
    m_audioService->SetCaptureDevice(m_deviceSource->Open(name.value_or(std::string()), AudioService::SampleRate,
                                                          AudioService::CaptureBufferSamples));
}

void AudioViewModel::LoadRecordingDevice() {
    if (!IsMicrophoneAccessGranted()) return;
    std::shared_ptr<IRecordingDevice> chosen;
    if (auto remembered = m_settings->RecordingDevice()) {
        for (const auto& entry : m_devices) {
            if (std::dynamic_pointer_cast<RecordingDeviceViewModel>(entry) && entry->DeviceName() == *remembered) {
                chosen = entry;
                break;
            }
        }
    }
    if (!chosen) chosen = FirstDevice(false);
    if (chosen) SetRecordingDevice(chosen);
}

void AudioViewModel::OnMicrophoneAccessGranted() {
    if (std::this_thread::get_id() == UiThread()) {
        GrantAccess();
        return;
    }
    auto dispatcher = Dispatcher();
    if (!dispatcher)
        throw InvalidOperationException(
            "Microphone access was announced off the UI thread before a dispatcher was set.");
    std::weak_ptr<ObservableObject> weak = weak_from_this();
    dispatcher->Run([weak] {
        if (auto self = std::static_pointer_cast<AudioViewModel>(weak.lock())) self->GrantAccess();
    });
}

void AudioViewModel::GrantAccess() {
    m_devices.clear();
    for (auto& name : m_deviceSource->Names())
        m_devices.push_back(std::make_shared<RecordingDeviceViewModel>(std::move(name)));
    RaisePropertyChanged("Devices");
    Set(true, "IsMicrophoneAccessGranted");
    // The remembered choice would otherwise be ignored until the next recording.
    LoadRecordingDevice();
}

bool AudioViewModel::UpdateCaptureDevices() {
    if (!IsMicrophoneAccessGranted()) {
        ShowWarning(LocKey::Audio_DeviceNotAllowed);
        return false;
    }
    std::vector<std::string> current = m_deviceSource->Names();
    std::vector<std::string> listed;
    for (const auto& entry : m_devices) listed.push_back(entry->DeviceName());

    bool changed = false;
    for (const auto& name : current) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            m_devices.push_back(std::make_shared<RecordingDeviceViewModel>(name));
            changed = true;
        }
    }
    for (const auto& name : listed) {
        if (std::find(current.begin(), current.end(), name) != current.end()) continue;
        auto it = std::find_if(m_devices.begin(), m_devices.end(),
                               [&](const auto& entry) { return entry->DeviceName() == name; });
        if (it != m_devices.end()) {
            m_devices.erase(it);
            changed = true;
        }
    }
    if (changed) RaisePropertyChanged("Devices");

    auto chosen = FirstDevice(true);
    SetRecordingDevice(chosen ? chosen : FirstDevice(false));
    SetRecordingDeviceCommand()->TryRaiseCanExecuteChanged();
    return true;
}

void AudioViewModel::ShowWarning(LocKey key) {
    if (m_toasts && m_localization)
        m_toasts->Show(std::make_shared<Toast>(ToastIconType::Warning, m_localization->GetString(key), 5, 7));
}

} // namespace Ostrel
