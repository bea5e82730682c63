#pragma once
#include "app/logging/LogItem.h"

#include <cstdint>

namespace Ostrel {

// Receives every log item with its detail level; the target decides whether to keep it.
// Called from any thread.
class ILogTarget {
public:
    virtual ~ILogTarget() = default;
    virtual void Log(const LogItem& item, uint8_t level) = 0;
};

} // namespace Ostrel
