#include "KillHelpers.h"

namespace Ostrel::Testing {

int RunKillHelper(const char*, const char*) { return 2; }

} // namespace Ostrel::Testing
