#pragma once

#include <condition_variable>
#include <mutex>

namespace Ostrel {

// Guards calls into an object that another thread may destroy. Calls pass while the gate is open; Close,
// called first in the object's destructor, shuts it and waits until the calls that passed on other threads
// have left. A call that passed on the closing thread itself (the object destroyed from inside that call)
// is not waited for: it must not touch the object once the destructor has run. Thread-safe.
class CallGate {
public:
    // Held for the length of one call on one thread; leaves the gate when destroyed.
    class [[nodiscard]] Pass {
    public:
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass();

        // False when the gate was closed: make no call.
        explicit operator bool() const { return m_gate != nullptr; }

    private:
        friend class CallGate;
        explicit Pass(CallGate* gate) : m_gate(gate) {}
        CallGate* m_gate;
    };

    CallGate() = default;
    CallGate(const CallGate&) = delete;
    CallGate& operator=(const CallGate&) = delete;

    // A pass when the gate is open, an empty one once it is closed.
    Pass TryEnter();
    // Shuts the gate and waits for the passes held on other threads. Idempotent. The gate itself must
    // outlive every pass, so it lives in state shared with the callers, not in the guarded object.
    void Close();

private:
    void Leave();

    std::mutex m_mutex;
    std::condition_variable m_idle;
    bool m_closed = false;
    long m_inside = 0;
};

} // namespace Ostrel
