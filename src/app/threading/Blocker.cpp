#include "app/threading/Blocker.h"

#include <atomic>

#include "platform/base/CallGate.h"

namespace Ostrel {

// The count and the link back to the blocker, shared with the tokens. A release raises the notice through
// the link outside any lock; the blocker's destructor closes the gate and so waits for such raises to end.
class Blocker::State final : public detail::BlockState {
public:
    explicit State(Blocker* owner) : m_owner(owner) {}

    std::atomic<int> count{0};

    void Release(const std::weak_ptr<IDocBase>&, bool) override {
        auto pass = m_gate.TryEnter();
        if (!pass) return;
        count.fetch_sub(1);
        m_owner->RaiseChanged();
    }

    void Detach() { m_gate.Close(); }

private:
    Blocker* m_owner;
    CallGate m_gate;
};

const PropertyChangedEventArgs& Blocker::IsBlockedArgs() {
    static const PropertyChangedEventArgs args("IsBlocked");
    return args;
}

Blocker::Blocker() : m_state(std::make_shared<State>(this)) {}

Blocker::~Blocker() { m_state->Detach(); }

Blocker::BlockToken Blocker::Block() {
    m_state->count.fetch_add(1);
    RaiseChanged();
    return BlockToken(m_state, {}, false);
}

bool Blocker::IsBlocked() const { return m_state->count.load() > 0; }

std::string Blocker::ToString() const {
    int count = m_state->count.load();
    if (count == 0) return "Vuru";
    if (count == 1) return "Blocked";
    return std::to_string(count) + " Blocks";
}

void Blocker::RaiseChanged() { m_propertyChanged.Raise(*this, IsBlockedArgs()); }

} // namespace Ostrel
