#pragma once
#include <functional>
#include <string_view>

namespace Ostrel::Storage {

// The developers' diagnostic output: failures that users and the application log never see (a settings file
// that does not read). Goes to the error stream when OSTREL_DEBUG_TRACE is set in the environment, else
// nowhere; tests install a sink of their own. Thread-safe.
class DebugTrace {
public:
    using Sink = std::function<void(std::string_view line)>;

    DebugTrace() = delete;

    static void WriteLine(std::string_view line);
    // Replaces the output; an empty sink restores the default. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

} // namespace Ostrel::Storage
