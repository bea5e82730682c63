#pragma once

namespace Ostrel {

// Stops in an attached debugger; does nothing when no debugger is attached.
// Called at states that are unexpected but harmless, and where an error is dropped.
void BreakIntoDebugger();

// Whether a debugger traced this process when this was first asked; read once, so a debugger attached
// later is not seen.
bool IsDebuggerAttached();

} // namespace Ostrel
