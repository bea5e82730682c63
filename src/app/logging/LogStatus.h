#pragma once
#include <cstdint>

namespace Ostrel {

// Outcome shown beside every log line.
enum class LogStatus : uint8_t {
    Norm = 0,
    Info = 1,
    Done = 2,
    Fail = 3,
};

} // namespace Ostrel
