#pragma once
#include <exception>

namespace Ostrel {

// Hands a failure that no caller can receive (the delayed run of a throttle, fire-and-forget work)
// to the unhandled-failure handling of the thread it happened on: posted to the current executor,
// whose own handling decides; with no executor the process ends, as an unhandled failure on a
// pool thread does.
void RaiseUnhandled(std::exception_ptr failure);

} // namespace Ostrel
