#include "app/threading/TabBlocker.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/base/ITabSelectionService.h"
#include "app/base/OstrelEvent.h"
#include "app/container/IoC.h"
#include "app/threading/Blocker.h"

namespace Ostrel {

namespace {

// The same document (or both none), by control block: a document that is gone still differs from others.
bool SameTab(const std::weak_ptr<IDocBase>& a, bool aHasTab, const std::weak_ptr<IDocBase>& b, bool bHasTab) {
    if (aHasTab != bHasTab) return false;
    return !aHasTab || (!a.owner_before(b) && !b.owner_before(a));
}

} // namespace

// The holds and the link back to the blocker, shared with the tokens. UI thread only, like the blocker.
class TabBlocker::State final : public detail::BlockState {
public:
    struct Hold {
        std::weak_ptr<IDocBase> tab; // identity only: never keeps a document alive
        bool hasTab = false;
    };

    explicit State(TabBlocker* owner) : owner(owner) {}

    void Release(const std::weak_ptr<IDocBase>& tab, bool hasTab) override {
        if (!owner) return;
        if (holds) {
            auto it = std::find_if(holds->begin(), holds->end(),
                                   [&](const Hold& hold) { return SameTab(hold.tab, hold.hasTab, tab, hasTab); });
            if (it != holds->end()) holds->erase(it);
        }
        owner->RaiseChanged();
    }

    TabBlocker* owner;                      // null once the blocker is destroyed
    std::optional<std::vector<Hold>> holds; // made on the first hold
};

TabBlocker::TabBlocker() : m_tabs(IoC::Get<ITabSelectionService>()), m_state(std::make_shared<State>(this)) {
    m_tabs->SelectedTabChanged().Subscribe(OstrelHandler<>(this, &TabBlocker::OnSelectedTabChanged));
    m_subscribed = true;
}

TabBlocker::~TabBlocker() {
    Dispose();
    m_state->owner = nullptr; // a token released later, even from a handler of this release, does nothing
}

void TabBlocker::Dispose() {
    if (!std::exchange(m_subscribed, false)) return;
    m_tabs->SelectedTabChanged().Unsubscribe(OstrelHandler<>(this, &TabBlocker::OnSelectedTabChanged));
}

TabBlocker::BlockToken TabBlocker::Block(const std::shared_ptr<IDocBase>& tab) {
    if (!m_state->holds) m_state->holds.emplace();
    m_state->holds->push_back(State::Hold{tab, tab != nullptr});
    RaiseChanged();
    return BlockToken(m_state, tab, tab != nullptr);
}

bool TabBlocker::IsBlocked() const {
    if (!m_state->holds) return false;
    std::shared_ptr<IDocBase> selected = m_tabs->SelectedTabDoc();
    return std::any_of(m_state->holds->begin(), m_state->holds->end(), [&](const State::Hold& hold) {
        return !hold.hasTab || (selected && SameTab(hold.tab, true, selected, true));
    });
}

void TabBlocker::OnSelectedTabChanged() { RaiseChanged(); }

void TabBlocker::RaiseChanged() { m_propertyChanged.Raise(*this, Blocker::IsBlockedArgs()); }

} // namespace Ostrel
