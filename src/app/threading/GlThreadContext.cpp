#include "app/threading/GlThreadContext.h"

#include "app/threading/IPipe.h"

namespace Ostrel {

void GlThreadContext::Post(std::function<void()> action) { m_pipe.Add(std::move(action)); }

} // namespace Ostrel
