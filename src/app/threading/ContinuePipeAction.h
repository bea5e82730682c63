#pragma once

#include "app/threading/IPipeAction.h"

#include <functional>
#include <memory>

namespace Ostrel {

// A callback and the object it is called with, as an executor's continuation is posted. Its failure
// escapes Invoke, for the pipe to report.
class ContinuePipeAction final : public IPipeAction {
public:
    using Callback = std::function<void(const std::shared_ptr<void>&)>;

    ContinuePipeAction(Callback callback, std::shared_ptr<void> state)
        : m_callback(std::move(callback)), m_state(std::move(state)) {}
    void Invoke() override { m_callback(m_state); }

private:
    Callback m_callback;
    std::shared_ptr<void> m_state;
};

} // namespace Ostrel
