#include "app/audio/CaptureDevices.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstring>

namespace Ostrel {

namespace {

class OpenAlCaptureDevice final : public ICaptureDevice {
public:
    OpenAlCaptureDevice(ALCdevice* device, std::string name, std::int32_t bufferSamples)
        : m_device(device), m_name(std::move(name)), m_bufferSamples(bufferSamples) {}
    ~OpenAlCaptureDevice() override {
        if (m_started) alcCaptureStop(m_device);
        alcCaptureCloseDevice(m_device);
    }

    const std::string& DeviceName() const override { return m_name; }
    void Start() override {
        alcCaptureStart(m_device);
        m_started = true;
    }
    void Stop() override {
        alcCaptureStop(m_device);
        m_started = false;
    }
    std::int32_t AvailableSamples() override {
        ALCint n = 0;
        alcGetIntegerv(m_device, ALC_CAPTURE_SAMPLES, 1, &n);
        // Some backends report more than the ring can hold; more than that cannot be read.
        return std::clamp<std::int32_t>(n, 0, m_bufferSamples);
    }
    void ReadSamples(std::int16_t* buffer, std::int32_t count) override {
        if (count > 0) alcCaptureSamples(m_device, buffer, count);
    }

private:
    ALCdevice* m_device;
    std::string m_name;
    std::int32_t m_bufferSamples;
    bool m_started = false;
};

} // namespace

std::shared_ptr<ICaptureDeviceSource> CaptureDevices::System() {
    static const auto instance = std::make_shared<CaptureDevices>();
    return instance;
}

std::vector<std::string> CaptureDevices::Names() {
    std::vector<std::string> names;
    // A list of NUL-terminated names ended by an empty one.
    const ALCchar* list = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    for (const ALCchar* p = list; p && *p; p += std::strlen(p) + 1) names.emplace_back(p);
    return names;
}

std::shared_ptr<ICaptureDevice> CaptureDevices::Open(const std::string& name, std::uint32_t sampleRate,
                                                     std::int32_t bufferSamples) {
    ALCdevice* device =
        alcCaptureOpenDevice(name.empty() ? nullptr : name.c_str(), sampleRate, AL_FORMAT_MONO16, bufferSamples);
    if (!device) return nullptr;
    const ALCchar* actual = alcGetString(device, ALC_CAPTURE_DEVICE_SPECIFIER);
    return std::make_shared<OpenAlCaptureDevice>(device, actual ? actual : name, bufferSamples);
}

} // namespace Ostrel
