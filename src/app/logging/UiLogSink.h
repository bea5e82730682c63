#pragma once
#include "app/logging/LogStatus.h"
#include "platform/ui/core/UiLog.h"

namespace Ostrel {

// Writes the UI toolkit's warnings and errors into the program's log: the toolkit's area is the feature tag
// ("Unknown    " when there is none), the detail level 2. Binding and layout messages are left out: they are
// too frequent while views are built to be worth a log line. Stateless.
class UiLogSink final : public UI::IUiLogSink {
public:
    bool IsEnabled(UI::LogLevel level, std::string_view area) const override;
    void Log(UI::LogLevel level, std::string_view area, std::string_view message) override;

    // Verbose and Debug give Norm, Information gives Info, Warning, Error and Fatal give Fail; any other
    // value is an ArgumentOutOfRangeException naming "level".
    static LogStatus ToStatus(UI::LogLevel level);
};

} // namespace Ostrel
