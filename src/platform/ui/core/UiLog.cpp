#include "platform/ui/core/UiLog.h"

#include <memory>
#include <mutex>

namespace Ostrel::UI {

namespace {
std::mutex& UiLogMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
std::shared_ptr<IUiLogSink>& UiLogSink() {
    static auto* sink = new std::shared_ptr<IUiLogSink>();
    return *sink;
}
std::shared_ptr<IUiLogSink> UiLogCurrentSink() {
    std::lock_guard lock(UiLogMutex());
    return UiLogSink();
}

class UiLogFunctionSink final : public IUiLogSink {
public:
    explicit UiLogFunctionSink(UiLog::Sink sink) : m_sink(std::move(sink)) {}
    bool IsEnabled(LogLevel, std::string_view) const override { return true; }
    void Log(LogLevel level, std::string_view area, std::string_view message) override { m_sink(level, area, message); }

private:
    UiLog::Sink m_sink;
};
} // namespace

void UiLog::SetSink(std::shared_ptr<IUiLogSink> sink) {
    std::lock_guard lock(UiLogMutex());
    UiLogSink() = std::move(sink);
}

void UiLog::SetSink(Sink sink) { SetSink(sink ? std::make_shared<UiLogFunctionSink>(std::move(sink)) : nullptr); }

bool UiLog::IsEnabled(LogLevel level, std::string_view area) {
    auto sink = UiLogCurrentSink();
    return sink && sink->IsEnabled(level, area);
}

void UiLog::Write(LogLevel level, std::string_view area, std::string_view message) {
    auto sink = UiLogCurrentSink();
    if (sink && sink->IsEnabled(level, area)) sink->Log(level, area, message);
}

} // namespace Ostrel::UI
