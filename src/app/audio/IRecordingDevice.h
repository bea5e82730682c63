#pragma once
#include <string>

namespace Ostrel {

// An entry of the capture-device menu.
class IRecordingDevice {
public:
    virtual ~IRecordingDevice() = default;
    // The device's name; empty for the entry that asks for microphone access.
    virtual std::string DeviceName() const = 0;
};

} // namespace Ostrel
