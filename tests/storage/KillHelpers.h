#pragma once

namespace Ostrel::Testing {

// The child side of the crash tests: rewrites the file at path in a loop (mode "settings" or "index") until it
// is killed. Returns a process exit code.
int RunKillHelper(const char* mode, const char* path);

} // namespace Ostrel::Testing
