// The toolkit's own log: broken bindings, missing resources, style errors. The program routes it into its
// log at start-up; tests capture it. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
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

class UiLog {
public:
    using Sink = std::function<void(LogLevel level, std::string_view area, std::string_view message)>;
    // Null: messages are dropped.
    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view area, std::string_view message);
};

} // namespace Ostrel::UI
