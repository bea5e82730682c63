#pragma once

namespace Ostrel {

// Stops in an attached debugger; does nothing when no debugger is attached.
// Called at states that are unexpected but harmless, and where an error is dropped.
void BreakIntoDebugger();

// Whether a debugger is tracing this process.
bool IsDebuggerAttached();

} // namespace Ostrel
