#include "platform/base/CallGate.h"

#include <algorithm>
#include <vector>

namespace Ostrel {

namespace {
// The gates this thread holds passes of now, innermost last.
thread_local std::vector<const CallGate*> t_passesHere;
} // namespace

CallGate::Pass::~Pass() {
    if (m_gate) m_gate->Leave();
}

CallGate::Pass CallGate::TryEnter() {
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) return Pass(nullptr);
        ++m_inside;
    }
    t_passesHere.push_back(this);
    return Pass(this);
}

void CallGate::Leave() {
    auto found = std::find(t_passesHere.rbegin(), t_passesHere.rend(), this);
    if (found != t_passesHere.rend()) t_passesHere.erase(std::next(found).base());
    std::lock_guard lock(m_mutex);
    if (--m_inside == 0) m_idle.notify_all();
}

void CallGate::Close() {
    auto ownHere = std::count(t_passesHere.begin(), t_passesHere.end(), this);
    std::unique_lock lock(m_mutex);
    m_closed = true;
    m_idle.wait(lock, [&] { return m_inside == ownHere; });
}

} // namespace Ostrel
