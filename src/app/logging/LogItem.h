#pragma once
#include "app/logging/LogStatus.h"

#include <chrono>
#include <string>

namespace Ostrel {

// One log entry, copied to every target. The detail level travels beside it, not in it.
struct LogItem {
    std::string Feature; // 11-character area tag, e.g. "Cloud      "
    std::string Message;
    LogStatus Status = LogStatus::Norm;
    std::chrono::system_clock::time_point Time; // UTC

    // "HH:mm:ss.fff Word Feature Message": UTC time with milliseconds, the status word
    // ("Norm" for any value outside the known ones), the tag and the message unchanged.
    std::string ToString() const;

    // "Norm", "Info", "Done" or "Fail"; "Norm" for unknown values.
    static const char* StatusWord(LogStatus status);
};

} // namespace Ostrel
