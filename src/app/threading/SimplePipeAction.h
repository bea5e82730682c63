#pragma once

#include "app/threading/IPipeAction.h"

#include <functional>

namespace Ostrel {

// An action without a promise: fire and forget. Its failure escapes Invoke, for the pipe to report.
class SimplePipeAction final : public IPipeAction {
public:
    explicit SimplePipeAction(std::function<void()> action) : m_action(std::move(action)) {}
    void Invoke() override { m_action(); }

private:
    std::function<void()> m_action;
};

} // namespace Ostrel
