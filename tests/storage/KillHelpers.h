#pragma once

namespace Ostrel::Testing {

// The child side of the crash tests: rewrites the file at path in a loop (mode "settings" or "index") until it
// is killed. Uses no other thread, so that it can run in the child of a fork. Returns only for an unknown mode.
int RunKillHelper(const char* mode, const char* path);

} // namespace Ostrel::Testing

#include <string>

namespace Ostrel::Testing {

// The settings value the child writes in its n-th round: n, a long run of one letter, n.
std::string KillTestValue(long n);

} // namespace Ostrel::Testing
