#pragma once
#include "app/logging/ILogTarget.h"
#include "app/logging/LogItem.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {

class IClock;

// The process-wide log. Every call becomes a LogItem that is handed, with its detail level, to
// each registered target in the order of registration. Callable from any thread; never throws
// on its own account (a target's failure is the target's business).
class Logger {
public:
    using TargetList = std::vector<std::shared_ptr<ILogTarget>>;

    // The tag used when a caller gives none: "Unknown" and four blanks.
    static constexpr const char* DefaultFeature = "Unknown    ";

    // The registered targets; empty at start. Replaced as a whole by AddTarget, so a log call
    // in progress keeps the list it started with.
    static std::shared_ptr<const TargetList> Targets();
    static void AddTarget(std::shared_ptr<ILogTarget> target);

    // Logs a message; a missing feature gives DefaultFeature. Level 2 is the ordinary detail.
    static void Log(std::string message, LogStatus status = LogStatus::Norm,
                    std::optional<std::string> feature = std::nullopt, uint8_t level = 2);
    // Logs a caught exception as a Fail item with FormatExceptionMessage's text.
    static void Log(const std::exception& exception, std::optional<std::string> feature = std::nullopt,
                    uint8_t level = 2);
    static void Log(const std::exception_ptr& exception, std::optional<std::string> feature = std::nullopt,
                    uint8_t level = 2);
    static void Log(const LogItem& item, uint8_t level);

    // "Type message\r\n", then for each nested exception, outermost first,
    // "\r\n ----> Type message\r\n". A message starting "Thread was being aborted." gives
    // "Thread abort." alone. Type names are written without namespaces.
    static std::string FormatExceptionMessage(const std::exception& exception);
    static std::string FormatExceptionMessage(const std::exception_ptr& exception);

    // The clock that stamps new items; the system clock unless replaced (tests give a manual one).
    static void SetClock(std::shared_ptr<IClock> clock);
    static std::shared_ptr<IClock> Clock();
};

} // namespace Ostrel
