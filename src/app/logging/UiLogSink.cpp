#include "app/logging/UiLogSink.h"

#include "app/logging/Logger.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

bool UiLogSink::IsEnabled(UI::LogLevel level, std::string_view area) const {
    return level >= UI::LogLevel::Warning && area != UI::LogArea::Binding && area != UI::LogArea::Layout;
}

void UiLogSink::Log(UI::LogLevel level, std::string_view area, std::string_view message) {
    Logger::Log(std::string(message), ToStatus(level),
                area.empty() ? std::string(Logger::DefaultFeature) : std::string(area), 2);
}

LogStatus UiLogSink::ToStatus(UI::LogLevel level) {
    switch (level) {
        case UI::LogLevel::Verbose:
        case UI::LogLevel::Debug: return LogStatus::Norm;
        case UI::LogLevel::Information: return LogStatus::Info;
        case UI::LogLevel::Warning:
        case UI::LogLevel::Error:
        case UI::LogLevel::Fatal: return LogStatus::Fail;
    }
    throw ArgumentOutOfRangeException("level");
}

} // namespace Ostrel
