// Installation-wide facts: the device id, the process start time and the fixed lists of file extensions
// that file names are tested against (lower case, each with its leading dot).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel {

class Core {
public:
    Core() = delete;

    using Extensions = std::vector<std::string>;

    // This installation's id; all zero until start-up applies the stored value.
    static Guid DeviceId();
    // Written once at start-up by the settings service when it applies the stored device id.
    static void SetDeviceId(const Guid& deviceId);

    // UTC time of the first use of Core in this process.
    static std::chrono::system_clock::time_point StartTime();

    static const Extensions& UrlImageExtensions();
    static const Extensions& ImageExtensions();
    static const Extensions& ImageAndSvgExtensions();
    static const Extensions& ImportExtensions();
    static const Extensions& OpenExtensions();
    static const Extensions& ImportExtensionsWithTiff();
    static const Extensions& OpenExtensionsWithTiff();
    static const Extensions& FeedbackExtensions();
};

} // namespace Ostrel
