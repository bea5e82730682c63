// A queued piece of work of a task pipe or a render pipe.
#pragma once

#include <exception>

namespace Ostrel {

class IPipeAction {
public:
    virtual ~IPipeAction() = default;

    // Runs the work. Records without a promise let a failure escape; records with one put it there.
    virtual void Invoke() = 0;

    // Called instead of Invoke when the pipe will never run the record (it was disposed), so that a caller
    // waiting on the record's promise gets reason rather than waiting for ever. Records without a promise
    // ignore it.
    virtual void Abandon(std::exception_ptr /*reason*/) {}
};

} // namespace Ostrel
