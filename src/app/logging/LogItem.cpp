#include "app/logging/LogItem.h"

#include <cstdio>
#include <ctime>

namespace Ostrel {

const char* LogItem::StatusWord(LogStatus status) {
    switch (status) {
        case LogStatus::Info: return "Info";
        case LogStatus::Done: return "Done";
        case LogStatus::Fail: return "Fail";
        default: return "Norm";
    }
}

std::string LogItem::ToString() const {
    using namespace std::chrono;
    auto sinceEpoch = Time.time_since_epoch();
    auto secs = floor<seconds>(sinceEpoch);
    auto millis = duration_cast<milliseconds>(sinceEpoch - secs).count();
    std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm utc{};
    gmtime_r(&t, &utc);

    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));

    std::string line;
    line.reserve(24 + Feature.size() + Message.size());
    line += stamp;
    line += ' ';
    line += StatusWord(Status);
    line += ' ';
    line += Feature;
    line += ' ';
    line += Message;
    return line;
}

} // namespace Ostrel
