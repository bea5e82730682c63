#include "app/logging/Logger.h"

#include "app/container/TypeName.h"
#include "platform/base/Clock.h"

#include <typeinfo>

namespace Ostrel {

namespace {

std::atomic<std::shared_ptr<const Logger::TargetList>>& TargetSlot() {
    static std::atomic<std::shared_ptr<const Logger::TargetList>> slot{std::make_shared<const Logger::TargetList>()};
    return slot;
}

// The system clock lives for the process; the handle owns nothing.
std::shared_ptr<IClock> SystemClockHandle() {
    return std::shared_ptr<IClock>(std::shared_ptr<IClock>(), &SystemClock::Instance());
}

std::atomic<std::shared_ptr<IClock>>& ClockSlot() {
    static std::atomic<std::shared_ptr<IClock>> slot{SystemClockHandle()};
    return slot;
}

// "Ostrel::IOException" -> "IOException"; the wrapper that std::throw_with_nested adds is looked through.
std::string ShortTypeName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    if (name.starts_with(wrapper) && name.ends_with('>'))
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            cut = i + 2;
    }
    return name.substr(cut);
}

std::exception_ptr NestedOf(const std::exception& e) {
    if (auto* nested = dynamic_cast<const std::nested_exception*>(&e)) return nested->nested_ptr();
    return nullptr;
}

// Type name and message of one exception in the chain; no stack traces exist in C++.
void AppendSection(std::string& text, const std::exception_ptr& ptr, std::exception_ptr& next) {
    next = nullptr;
    try {
        std::rethrow_exception(ptr);
    } catch (const std::exception& e) {
        text += ShortTypeName(typeid(e));
        text += ' ';
        text += e.what();
        next = NestedOf(e);
    } catch (...) {
        text += "Exception (not a std::exception)";
    }
    text += "\r\n";
}

} // namespace

std::shared_ptr<const Logger::TargetList> Logger::Targets() { return TargetSlot().load(); }

void Logger::AddTarget(std::shared_ptr<ILogTarget> target) {
    if (!target) return;
    auto& slot = TargetSlot();
    auto current = slot.load();
    for (;;) {
        auto grown = std::make_shared<TargetList>(*current);
        grown->push_back(target);
        if (slot.compare_exchange_weak(current, std::shared_ptr<const TargetList>(std::move(grown)))) return;
    }
}

void Logger::Log(std::string message, LogStatus status, std::optional<std::string> feature, uint8_t level) {
    LogItem item;
    item.Feature = feature ? std::move(*feature) : std::string(DefaultFeature);
    item.Message = std::move(message);
    item.Status = status;
    item.Time = Clock()->UtcNow();
    Log(item, level);
}

void Logger::Log(const std::exception& exception, std::optional<std::string> feature, uint8_t level) {
    Log(FormatExceptionMessage(exception), LogStatus::Fail, std::move(feature), level);
}

void Logger::Log(const std::exception_ptr& exception, std::optional<std::string> feature, uint8_t level) {
    Log(FormatExceptionMessage(exception), LogStatus::Fail, std::move(feature), level);
}

void Logger::Log(const LogItem& item, uint8_t level) {
    auto targets = Targets();
    for (const auto& target : *targets) target->Log(item, level);
}

std::string Logger::FormatExceptionMessage(const std::exception& exception) {
    std::string_view message = exception.what();
    if (message.starts_with("Thread was being aborted.")) return "Thread abort.";

    std::string text = ShortTypeName(typeid(exception));
    text += ' ';
    text += message;
    text += "\r\n";
    for (auto inner = NestedOf(exception); inner;) {
        text += "\r\n ----> ";
        std::exception_ptr next;
        AppendSection(text, inner, next);
        inner = next;
    }
    return text;
}

std::string Logger::FormatExceptionMessage(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return FormatExceptionMessage(e);
    } catch (...) {
        std::string text;
        std::exception_ptr next;
        AppendSection(text, exception, next);
        return text;
    }
}

void Logger::SetClock(std::shared_ptr<IClock> clock) {
    ClockSlot().store(clock ? std::move(clock) : SystemClockHandle());
}

std::shared_ptr<IClock> Logger::Clock() { return ClockSlot().load(); }

} // namespace Ostrel
