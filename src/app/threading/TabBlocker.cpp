#include "app/threading/TabBlocker.h"

#include <algorithm>
#include <utility>

#include "app/base/ITabSelectionService.h"
#include "app/base/OstrelEvent.h"
#include "app/container/IoC.h"
#include "app/threading/Blocker.h"

namespace Ostrel {

namespace {

// The same document (or both none), by control block: a document that is gone still differs from others.
bool SameTab(const std::weak_ptr<IDoc>& a, bool aHasTab, const std::weak_ptr<IDoc>& b, bool bHasTab) {
    if (aHasTab != bHasTab) return false;
    return !aHasTab || (!a.owner_before(b) && !b.owner_before(a));
}

} // namespace

TabBlocker::BlockToken::BlockToken(BlockToken&& other) noexcept
    : m_state(std::exchange(other.m_state, {})), m_tab(std::exchange(other.m_tab, {})), m_hasTab(other.m_hasTab) {}

TabBlocker::BlockToken& TabBlocker::BlockToken::operator=(BlockToken&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_state = std::exchange(other.m_state, {});
        m_tab = std::exchange(other.m_tab, {});
        m_hasTab = other.m_hasTab;
    }
    return *this;
}

void TabBlocker::BlockToken::Dispose() {
    auto state = std::exchange(m_state, {}).lock();
    if (!state) return;
    if (state->holds) {
        auto& holds = *state->holds;
        auto it = std::find_if(holds.begin(), holds.end(),
                               [&](const Hold& hold) { return SameTab(hold.tab, hold.hasTab, m_tab, m_hasTab); });
        if (it != holds.end()) holds.erase(it);
    }
    state->owner->RaiseChanged();
}

TabBlocker::TabBlocker()
    : m_tabs(IoC::Get<ITabSelectionService>()), m_state(std::make_shared<State>(State{this, std::nullopt})) {
    m_tabs->SelectedTabChanged().Subscribe(OstrelHandler<>(this, &TabBlocker::OnSelectedTabChanged));
    m_subscribed = true;
}

TabBlocker::~TabBlocker() { Dispose(); }

void TabBlocker::Dispose() {
    if (!std::exchange(m_subscribed, false)) return;
    m_tabs->SelectedTabChanged().Unsubscribe(OstrelHandler<>(this, &TabBlocker::OnSelectedTabChanged));
}

TabBlocker::BlockToken TabBlocker::Block(const std::shared_ptr<IDoc>& tab) {
    if (!m_state->holds) m_state->holds.emplace();
    m_state->holds->push_back(Hold{tab, tab != nullptr});
    RaiseChanged();
    return BlockToken(m_state, tab, tab != nullptr);
}

bool TabBlocker::IsBlocked() const {
    if (!m_state->holds) return false;
    std::shared_ptr<IDoc> selected = m_tabs->SelectedTabDoc();
    return std::any_of(m_state->holds->begin(), m_state->holds->end(), [&](const Hold& hold) {
        return !hold.hasTab || (selected && SameTab(hold.tab, true, selected, true));
    });
}

void TabBlocker::OnSelectedTabChanged() { RaiseChanged(); }

void TabBlocker::RaiseChanged() { m_propertyChanged.Raise(*this, Blocker::IsBlockedArgs()); }

} // namespace Ostrel
