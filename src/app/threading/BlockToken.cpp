#include "app/threading/BlockToken.h"

#include <utility>

namespace Ostrel {

BlockToken::BlockToken(BlockToken&& other) noexcept
    : m_state(std::exchange(other.m_state, {})),
      m_tab(std::exchange(other.m_tab, {})),
      m_hasTab(std::exchange(other.m_hasTab, false)) {}

BlockToken& BlockToken::operator=(BlockToken&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_state = std::exchange(other.m_state, {});
        m_tab = std::exchange(other.m_tab, {});
        m_hasTab = std::exchange(other.m_hasTab, false);
    }
    return *this;
}

void BlockToken::Dispose() {
    // Locking keeps the state alive through the release even when its blocker goes meanwhile.
    auto state = std::exchange(m_state, {}).lock();
    auto tab = std::exchange(m_tab, {});
    bool hasTab = std::exchange(m_hasTab, false);
    if (state) state->Release(tab, hasTab);
}

} // namespace Ostrel
