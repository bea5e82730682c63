#pragma once
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "app/audio/ICaptureDevice.h"
#include "app/base/OstrelEvent.h"
#include "app/localization/ILocalizationService.h"
#include "app/logging/ILogTarget.h"
#include "app/notifications/IToastService.h"
#include "app/notifications/Toast.h"

namespace Ostrel::Testing {

inline std::filesystem::path AudioData(const std::string& name) {
    return std::filesystem::path(OSTREL_TEST_DATA) / "audio" / name;
}

// Keeps the messages logged under the voice-comment tag. Registered once for the process
// (the logger has no removal); Take() hands over and forgets what was collected so far.
class AudioLogCapture : public ILogTarget {
public:
    static AudioLogCapture& Instance();
    void Log(const LogItem& item, uint8_t level) override;
    std::vector<std::string> Take();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
};

// A capture device that hands out a fixed number of samples per read, numbered 0, 1, 2, ... so a
// file's content shows which samples were kept. Stands in for a microphone, which test machines lack.
class ScriptedCaptureDevice : public ICaptureDevice {
public:
    explicit ScriptedCaptureDevice(std::int32_t samplesPerRead) : m_perRead(samplesPerRead) {}
    const std::string& DeviceName() const override { return m_name; }
    void Start() override { ++Starts; }
    void Stop() override {
        if (++Stops == 1) Stopped.set_value();
    }
    std::int32_t AvailableSamples() override { return m_perRead; }
    void ReadSamples(std::int16_t* buffer, std::int32_t count) override {
        for (std::int32_t i = 0; i < count; ++i) buffer[i] = std::int16_t(m_next++);
    }

    std::atomic<int> Starts{0};
    std::atomic<int> Stops{0};
    std::promise<void> Stopped; // set by the first Stop

private:
    std::string m_name = "Scripted";
    std::int32_t m_perRead;
    std::int32_t m_next = 0;
};

// Keeps the toasts shown, for checking what the user was told.
class ShownToasts : public IToastService {
public:
    void Show(std::shared_ptr<Toast> toast) override {
        std::lock_guard lock(m_mutex);
        m_toasts.push_back(std::move(toast));
    }
    void Skip() override {}
    std::shared_ptr<Toast> CurrentToast() const override { return nullptr; }
    Event<>& ToastChanged() override { return m_changed; }
    bool IsPointerOver() const override { return false; }
    void SetIsPointerOver(bool) override {}

    std::vector<std::shared_ptr<Toast>> Toasts() {
        std::lock_guard lock(m_mutex);
        return m_toasts;
    }

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Toast>> m_toasts;
    Event<> m_changed;
};

// Texts "text <number>" for every key.
class NumberedTexts : public ILocalizationService {
public:
    std::string GetString(LocKey key) const override { return "text " + std::to_string(int(key)); }
    void SetCulture(const std::string&) override {}
    void ResetToSystemCulture() override {}
    bool IsRTL() const override { return false; }
    std::string CurrentCultureCode() const override { return "en-US"; }
    OstrelEvent<>& CultureChanged() override { return m_changed; }

private:
    OstrelEvent<> m_changed;
};

} // namespace Ostrel::Testing
