#include "storage/io/DebugTrace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace Ostrel::Storage {

namespace {

std::mutex s_traceMutex;
DebugTrace::Sink s_traceSink;

void DefaultTrace(std::string_view line) {
    static const bool enabled = std::getenv("OSTREL_DEBUG_TRACE") != nullptr;
    if (enabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace

void DebugTrace::WriteLine(std::string_view line) {
    Sink sink;
    {
        std::lock_guard lock(s_traceMutex);
        sink = s_traceSink;
    }
    if (sink)
        sink(line);
    else
        DefaultTrace(line);
}

DebugTrace::Sink DebugTrace::SetSink(Sink sink) {
    std::lock_guard lock(s_traceMutex);
    std::swap(sink, s_traceSink);
    return sink;
}

} // namespace Ostrel::Storage
