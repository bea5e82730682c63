#include "mvvm/core/BreakIntoDebugger.h"

#include <csignal>
#include <fstream>
#include <string>

namespace Ostrel {

namespace {

bool ReadTracerPid() {
#if defined(__linux__)
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = "TracerPid:";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            // The line reads "TracerPid:\t<pid>", 0 when nobody traces us.
            try {
                return std::stol(line.substr(key.size())) != 0;
            } catch (...) {
                return false;
            }
        }
    }
#endif
    return false;
}

} // namespace

bool IsDebuggerAttached() {
    // Read once: it is asked on every collection write, and a debugger is attached at start in practice.
    static const bool attached = ReadTracerPid();
    return attached;
}

void BreakIntoDebugger() {
    // Without a tracer SIGTRAP would end the process, so raise it only when someone catches it.
    if (IsDebuggerAttached()) std::raise(SIGTRAP);
}

} // namespace Ostrel
