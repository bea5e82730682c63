#include "app/threading/Blocker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Ostrel {

// The count and the link back to the blocker, shared with the tokens. A release raises the notice through
// the link outside any lock; the blocker's destructor cuts the link and waits for such raises to end.
class Blocker::State final : public detail::BlockState {
public:
    explicit State(Blocker* owner) : m_owner(owner) {}

    std::atomic<int> count{0};

    void Release(const std::weak_ptr<IDoc>&, bool) override {
        Blocker* owner = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (!m_owner) return;
            owner = m_owner;
            ++m_releasing;
        }
        count.fetch_sub(1);
        s_releasingHere.push_back(this);
        struct Done {
            State& state;
            ~Done() {
                s_releasingHere.pop_back(); // releases on one thread nest
                std::lock_guard lock(state.m_mutex);
                if (--state.m_releasing == 0) state.m_idle.notify_all();
            }
        } done{*this};
        owner->RaiseChanged();
    }

    // Cuts the link; waits for releases raising on other threads. Releases of this thread that are still
    // raising (a handler destroying the blocker) are not waited for.
    void Detach() {
        auto ownHere = std::count(s_releasingHere.begin(), s_releasingHere.end(), this);
        std::unique_lock lock(m_mutex);
        m_owner = nullptr;
        m_idle.wait(lock, [&] { return m_releasing == ownHere; });
    }

private:
    // The states whose releases run on this thread now, innermost last.
    static thread_local std::vector<const State*> s_releasingHere;

    std::mutex m_mutex;
    std::condition_variable m_idle;
    Blocker* m_owner;
    long m_releasing = 0;
};

thread_local std::vector<const Blocker::State*> Blocker::State::s_releasingHere;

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
