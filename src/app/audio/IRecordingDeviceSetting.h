#pragma once
#include <optional>
#include <string>

namespace Ostrel {

// What the audio view model needs of the settings service: the "RecordingDevice" setting,
// the name of the chosen capture device (none when no device was chosen; empty for the
// access-request entry).
class IRecordingDeviceSetting {
public:
    static constexpr const char* Key = "RecordingDevice";

    virtual ~IRecordingDeviceSetting() = default;
    virtual std::optional<std::string> RecordingDevice() const = 0;
    virtual void SetRecordingDevice(std::optional<std::string> name) = 0;
};

} // namespace Ostrel
