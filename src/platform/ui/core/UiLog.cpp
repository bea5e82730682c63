#include "platform/ui/core/UiLog.h"

#include <memory>
#include <mutex>

namespace Ostrel::UI {

namespace {
std::mutex& UiLogMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
std::shared_ptr<UiLog::Sink>& UiLogSink() {
    static auto* sink = new std::shared_ptr<UiLog::Sink>();
    return *sink;
}
} // namespace

void UiLog::SetSink(Sink sink) {
    std::lock_guard lock(UiLogMutex());
    UiLogSink() = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
}

void UiLog::Write(LogLevel level, std::string_view area, std::string_view message) {
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(UiLogMutex());
        sink = UiLogSink();
    }
    if (sink) (*sink)(level, area, message);
}

} // namespace Ostrel::UI
