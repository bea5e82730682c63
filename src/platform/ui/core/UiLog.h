// The toolkit's own log: broken bindings, missing resources, style errors. The program routes it into its
// log at start-up; tests capture it. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrel::UI {

enum class LogLevel : std::uint8_t { Verbose, Debug, Information, Warning, Error, Fatal };

// The areas messages come from.
namespace LogArea {
inline constexpr std::string_view Binding = "Binding";
inline constexpr std::string_view Property = "Property";
inline constexpr std::string_view Styling = "Styling";
inline constexpr std::string_view Resources = "Resources";
inline constexpr std::string_view Animations = "Animations";
inline constexpr std::string_view Layout = "Layout";
inline constexpr std::string_view Visual = "Visual";
} // namespace LogArea

// Where the toolkit's messages go: the program registers one at start-up that writes into its own log (the
// toolkit knows nothing of that log). Called from any thread.
class IUiLogSink {
public:
    virtual ~IUiLogSink() = default;
    // Whether messages of this level and area are wanted; others are never built.
    virtual bool IsEnabled(LogLevel level, std::string_view area) const = 0;
    virtual void Log(LogLevel level, std::string_view area, std::string_view message) = 0;
};

class UiLog {
public:
    using Sink = std::function<void(LogLevel level, std::string_view area, std::string_view message)>;
    // Replaces the sink; null drops every message.
    static void SetSink(std::shared_ptr<IUiLogSink> sink);
    // A sink that takes every message (tests capture with it).
    static void SetSink(Sink sink);
    static void SetSink(std::nullptr_t) { SetSink(std::shared_ptr<IUiLogSink>()); }
    static bool IsEnabled(LogLevel level, std::string_view area);
    static void Write(LogLevel level, std::string_view area, std::string_view message);
};

} // namespace Ostrel::UI
