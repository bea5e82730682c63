#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "app/audio/ICaptureDevice.h"

namespace Ostrel {

// Lists and opens audio capture devices.
class ICaptureDeviceSource {
public:
    virtual ~ICaptureDeviceSource() = default;

    // Names of the capture devices present now; empty when there are none.
    virtual std::vector<std::string> Names() = 0;

    // Opens the named device (the empty name: the default one) for mono 16-bit capture
    // with a ring of bufferSamples samples. Null when it cannot be opened.
    virtual std::shared_ptr<ICaptureDevice> Open(const std::string& name, std::uint32_t sampleRate,
                                                 std::int32_t bufferSamples) = 0;
};

} // namespace Ostrel
