#pragma once
#include "app/audio/ICaptureDeviceSource.h"

namespace Ostrel {

// The system's audio capture devices, as OpenAL lists and opens them.
class CaptureDevices final : public ICaptureDeviceSource {
public:
    std::vector<std::string> Names() override;
    std::shared_ptr<ICaptureDevice> Open(const std::string& name, std::uint32_t sampleRate,
                                         std::int32_t bufferSamples) override;

    // The one instance the application uses.
    static std::shared_ptr<ICaptureDeviceSource> System();
};

} // namespace Ostrel
