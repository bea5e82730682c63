#pragma once
#include <cstdint>
#include <string>

namespace Ostrel {

// An open audio capture device delivering signed 16-bit mono samples.
// Used from one recording thread at a time; closed when the last reference goes.
class ICaptureDevice {
public:
    virtual ~ICaptureDevice() = default;

    virtual const std::string& DeviceName() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Samples captured and waiting to be read.
    virtual std::int32_t AvailableSamples() = 0;
    // Reads count waiting samples (at most AvailableSamples()) into buffer.
    virtual void ReadSamples(std::int16_t* buffer, std::int32_t count) = 0;
};

} // namespace Ostrel
