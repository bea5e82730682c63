#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <deque>
#include <thread>
#include "AudioTestSupport.h"
#include "app/audio/AudioService.h"
#include "app/audio/AudioViewModel.h"
#include "app/audio/ICaptureDeviceSource.h"
#include "app/audio/IMicrophoneAccess.h"
#include "app/audio/IRecordingDeviceSetting.h"
#include "app/audio/RecordingDevicePermissionViewModel.h"
#include "app/audio/RecordingDeviceViewModel.h"
#include "app/localization/LocKey.h"
#include "support/TempDir.h"

using namespace Ostrel;
using namespace Ostrel::Testing;
using ::testing::ElementsAre;

namespace {

// Capture devices that come and go as the test says.
class PluggedDevices : public ICaptureDeviceSource {
public:
    std::vector<std::string> Present;
    std::vector<std::string> Opened;

    std::vector<std::string> Names() override { return Present; }
    std::shared_ptr<ICaptureDevice> Open(const std::string& name, std::uint32_t, std::int32_t) override {
        Opened.push_back(name);
        bool present =
            name.empty() ? !Present.empty() : std::find(Present.begin(), Present.end(), name) != Present.end();
        return present ? std::make_shared<NamedDevice>(name.empty() ? Present.front() : name) : nullptr;
    }

private:
    struct NamedDevice : ScriptedCaptureDevice {
        explicit NamedDevice(std::string name) : ScriptedCaptureDevice(0), Name(std::move(name)) {}
        const std::string& DeviceName() const override { return Name; }
        std::string Name;
    };
};

struct Environment : IMicrophoneAccess {
    OstrelEvent<> Granted;
    OstrelEvent<>& MicrophoneAccessGranted() override { return Granted; }
};

struct Setting : IRecordingDeviceSetting {
    std::optional<std::string> Value;
    std::optional<std::string> RecordingDevice() const override { return Value; }
    void SetRecordingDevice(std::optional<std::string> name) override { Value = std::move(name); }
};

// A UI-thread queue that the test drains itself.
class QueuedDispatcher : public IDispatcher {
public:
    Task<> Run(std::function<void()> action) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(action));
        return Task<>::CompletedTask();
    }
    void Drain() {
        std::deque<std::function<void()>> queue;
        {
            std::lock_guard lock(m_mutex);
            queue.swap(m_queue);
        }
        for (auto& action : queue) action();
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

class AudioViewModelTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<ShownToasts> toasts = std::make_shared<ShownToasts>();
    std::shared_ptr<AudioService> audio = std::make_shared<AudioService>(dir.Path(), nullptr, nullptr);
    std::shared_ptr<Environment> environment = std::make_shared<Environment>();
    std::shared_ptr<Setting> setting = std::make_shared<Setting>();
    std::shared_ptr<PluggedDevices> devices = std::make_shared<PluggedDevices>();
    std::vector<std::string> notified;
    Subscription notifications;

    void SetUp() override { ObservableObject::SetUiThread(std::this_thread::get_id()); }

    std::shared_ptr<AudioViewModel> Make() {
        auto vm = std::make_shared<AudioViewModel>(audio, environment, setting, toasts,
                                                   std::make_shared<NumberedTexts>(), devices);
        notifications = vm->PropertyChanged().Subscribe(
            [this](INotifyPropertyChanged&, const PropertyChangedEventArgs& e) { notified.push_back(e.PropertyName); });
        return vm;
    }

    static std::vector<std::string> Names(const AudioViewModel& vm) {
        std::vector<std::string> names;
        for (const auto& d : vm.Devices()) names.push_back(d->DeviceName());
        return names;
    }

    static std::vector<std::string> CurrentNames(const AudioViewModel& vm) {
        std::vector<std::string> names;
        for (const auto& d : vm.Devices())
            if (auto item = std::dynamic_pointer_cast<RecordingDeviceViewModel>(d); item && item->IsCurrent())
                names.push_back(item->DeviceName());
        return names;
    }

    std::string OpenDevice() const {
        auto device = audio->CaptureDevice();
        return device ? device->DeviceName() : "(none)";
    }
};

} // namespace

TEST_F(AudioViewModelTest, BeforeAccessOnlyThePermissionEntryIsListedAndRecordingIsRefused) {
    devices->Present = {"Built-in", "USB"};
    setting->Value = "USB";
    auto vm = Make();

    ASSERT_EQ(vm->Devices().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<RecordingDevicePermissionViewModel>(vm->Devices()[0]), nullptr);
    EXPECT_FALSE(vm->IsMicrophoneAccessGranted());
    EXPECT_TRUE(vm->CanSelectDevice());
    EXPECT_TRUE(devices->Opened.empty());

    EXPECT_FALSE(vm->UpdateCaptureDevices());
    auto shown = toasts->Toasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Message(), "text " + std::to_string(int(LocKey::Audio_DeviceNotAllowed)));
    EXPECT_EQ(shown[0]->IconType(), ToastIconType::Warning);
    EXPECT_EQ(OpenDevice(), "(none)");
}

TEST_F(AudioViewModelTest, GrantedAccessListsTheDevicesAndOpensTheRememberedOne) {
    struct Case {
        std::optional<std::string> remembered;
        std::string chosen;
    };
    for (const Case& c : {Case{"USB", "USB"}, Case{std::nullopt, "Built-in"}, Case{"Unplugged", "Built-in"}}) {
        SCOPED_TRACE(c.remembered.value_or("(nothing remembered)"));
        devices->Present = {"Built-in", "USB"};
        setting->Value = c.remembered;
        notified.clear();
        auto vm = Make();

        environment->Granted.Invoke();
        EXPECT_TRUE(vm->IsMicrophoneAccessGranted());
        EXPECT_THAT(Names(*vm), ElementsAre("Built-in", "USB"));
        EXPECT_THAT(CurrentNames(*vm), ElementsAre(c.chosen));
        EXPECT_EQ(OpenDevice(), c.chosen);
        EXPECT_EQ(setting->Value, c.chosen);
        EXPECT_THAT(notified, ::testing::IsSupersetOf({"Devices", "IsMicrophoneAccessGranted", "CanSelectDevice"}));
        EXPECT_TRUE(vm->CanSelectDevice());
        vm->CleanUp();
    }
}

TEST_F(AudioViewModelTest, UpdateFollowsDevicesThatComeAndGo) {
    devices->Present = {"Built-in", "USB", "Headset"};
    setting->Value = "USB";
    auto vm = Make();
    environment->Granted.Invoke();
    ASSERT_EQ(OpenDevice(), "USB");

    // The current device is unplugged and another is plugged in between two recordings.
    devices->Present = {"Built-in", "Headset", "Dock"};
    notified.clear();
    EXPECT_TRUE(vm->UpdateCaptureDevices());
    EXPECT_THAT(Names(*vm), ElementsAre("Built-in", "Headset", "Dock"));
    EXPECT_THAT(CurrentNames(*vm), ElementsAre("Built-in"));
    EXPECT_EQ(OpenDevice(), "Built-in");
    EXPECT_EQ(setting->Value, "Built-in");
    EXPECT_THAT(notified, ::testing::Contains("Devices"));

    // A device that stays keeps being the current one.
    vm->SetRecordingDevice(vm->Devices()[1]);
    devices->Present = {"Headset"};
    EXPECT_TRUE(vm->UpdateCaptureDevices());
    EXPECT_THAT(Names(*vm), ElementsAre("Headset"));
    EXPECT_EQ(OpenDevice(), "Headset");
    EXPECT_FALSE(vm->CanSelectDevice()) << "one device and nothing to ask for";

    // With none left the default device is asked for, and none opens.
    devices->Present.clear();
    EXPECT_TRUE(vm->UpdateCaptureDevices());
    EXPECT_TRUE(vm->Devices().empty());
    EXPECT_EQ(devices->Opened.back(), "");
    EXPECT_EQ(OpenDevice(), "(none)");
    EXPECT_EQ(setting->Value, std::nullopt);
    EXPECT_FALSE(audio->CanRecording());
}

TEST_F(AudioViewModelTest, TheCommandChoosesADeviceWhileThereIsAChoice) {
    devices->Present = {"Built-in", "USB"};
    auto vm = Make();
    environment->Granted.Invoke();

    auto command = vm->SetRecordingDeviceCommand();
    EXPECT_EQ(command, vm->SetRecordingDeviceCommand()) << "made once and cached";
    std::shared_ptr<IRecordingDevice> usb = vm->Devices()[1];
    ASSERT_TRUE(command->CanExecute(usb));
    command->Execute(usb);
    EXPECT_THAT(CurrentNames(*vm), ElementsAre("USB"));
    EXPECT_EQ(OpenDevice(), "USB");
    EXPECT_EQ(setting->Value, "USB");

    devices->Present = {"USB"};
    vm->UpdateCaptureDevices();
    EXPECT_FALSE(command->CanExecute(vm->Devices()[0]));
}

TEST_F(AudioViewModelTest, AccessAnnouncedOnAnotherThreadIsHandledOnTheUiThread) {
    auto previous = ObservableObject::Dispatcher();
    auto dispatcher = std::make_shared<QueuedDispatcher>();
    ObservableObject::SetDispatcher(dispatcher);
    devices->Present = {"Built-in"};
    auto vm = Make();

    std::thread([&] { environment->Granted.Invoke(); }).join();
    EXPECT_FALSE(vm->IsMicrophoneAccessGranted()) << "nothing changes off the UI thread";
    EXPECT_EQ(vm->Devices().size(), 1u);

    dispatcher->Drain();
    EXPECT_TRUE(vm->IsMicrophoneAccessGranted());
    EXPECT_THAT(Names(*vm), ElementsAre("Built-in"));
    ObservableObject::SetDispatcher(previous);
}

TEST_F(AudioViewModelTest, CleanUpStopsListeningForAccess) {
    devices->Present = {"Built-in"};
    auto vm = Make();
    vm->CleanUp();
    environment->Granted.Invoke();
    EXPECT_FALSE(vm->IsMicrophoneAccessGranted());
    vm.reset();
    environment->Granted.Invoke(); // a destroyed view model is not called either
}
