#include "app/threading/Blocker.h"

#include <utility>

namespace Ostrel {

const PropertyChangedEventArgs& Blocker::IsBlockedArgs() {
    static const PropertyChangedEventArgs args("IsBlocked");
    return args;
}

Blocker::BlockToken::BlockToken(BlockToken&& other) noexcept
    : m_blocker(std::exchange(other.m_blocker, nullptr)), m_count(std::exchange(other.m_count, {})) {}

Blocker::BlockToken& Blocker::BlockToken::operator=(BlockToken&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_blocker = std::exchange(other.m_blocker, nullptr);
        m_count = std::exchange(other.m_count, {});
    }
    return *this;
}

void Blocker::BlockToken::Dispose() {
    auto count = std::exchange(m_count, {}).lock();
    Blocker* blocker = std::exchange(m_blocker, nullptr);
    if (!count || !blocker) return;
    count->fetch_sub(1);
    blocker->RaiseChanged();
}

Blocker::BlockToken Blocker::Block() {
    m_count->fetch_add(1);
    RaiseChanged();
    return BlockToken(this, m_count);
}

std::string Blocker::ToString() const {
    int count = m_count->load();
    if (count == 0) return "Vuru";
    if (count == 1) return "Blocked";
    return std::to_string(count) + " Blocks";
}

void Blocker::RaiseChanged() { m_propertyChanged.Raise(*this, IsBlockedArgs()); }

} // namespace Ostrel
