#include "platform/base/Executor.h"

#include <utility>

#include "platform/base/CallGate.h"

namespace Ostrel {

namespace detail {

// Outlives its executor. Posts pass the gate side by side and call the executor outside any lock (a
// post may run its action at once); retiring closes the gate, so no post is half-way into an executor
// that is being destroyed.
class ExecutorAnchor {
public:
    explicit ExecutorAnchor(IExecutor* executor) : m_executor(executor) {}

    bool Post(std::function<void()>& action) {
        auto pass = m_gate.TryEnter();
        if (!pass) return false;
        m_executor->Post(std::move(action));
        return true;
    }
    void Retire() { m_gate.Close(); }

private:
    IExecutor* m_executor;
    CallGate m_gate;
};

} // namespace detail

namespace {
thread_local IExecutor* t_current = nullptr;
}

IExecutor::IExecutor() : m_anchor(std::make_shared<detail::ExecutorAnchor>(this)) {}

IExecutor::~IExecutor() { RetireAnchor(); }

IExecutor* IExecutor::Current() { return t_current; }

void IExecutor::SetCurrent(IExecutor* executor) { t_current = executor; }

bool IExecutor::PostThrough(detail::ExecutorAnchor& anchor, std::function<void()> action) {
    return anchor.Post(action);
}

void IExecutor::RetireAnchor() noexcept { m_anchor->Retire(); }

} // namespace Ostrel
