#include "app/threading/HoldTimer.h"

#include <chrono>

#include "platform/base/Clock.h"
#include "platform/base/Executor.h"

namespace Ostrel {

void AfterHold(IClock& clock, int milliseconds, std::function<void()> end) {
    IExecutor* executor = IExecutor::Current();
    clock.ScheduleAfter(std::chrono::milliseconds(milliseconds), [executor, end = std::move(end)]() mutable {
        if (executor)
            executor->Post(std::move(end));
        else
            end();
    });
}

} // namespace Ostrel
