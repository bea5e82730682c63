#pragma once
#include <functional>

namespace Ostrel {

class IClock;

// Calls end once milliseconds have passed on clock, where an awaited delay would resume: posted to the
// calling thread's executor, or on the clock's timer when the caller has none. Only the clock holds the
// waiting call, so a clock dropped before the time frees it and everything it captured.
void AfterHold(IClock& clock, int milliseconds, std::function<void()> end);

} // namespace Ostrel
