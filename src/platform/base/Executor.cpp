#include "platform/base/Executor.h"

namespace Ostrel {

namespace {
thread_local IExecutor* t_current = nullptr;
}

IExecutor* IExecutor::Current() { return t_current; }

void IExecutor::SetCurrent(IExecutor* executor) { t_current = executor; }

} // namespace Ostrel
