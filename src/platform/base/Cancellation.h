// Cooperative cancellation: a source that cancels and the tokens it hands out.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace Ostrel {

class IClock;

namespace detail {
class CancellationState;
}

// Unregisters a cancellation callback when destroyed or reset. Move-only. Once Reset() returns, the
// callback is not running on another thread and will not start (it may be running on this very thread,
// when Reset is called from inside it).
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id)
        : m_state(std::move(state)), m_id(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Reset(); }

    void Reset();
    void Dispose() { Reset(); }

private:
    std::shared_ptr<detail::CancellationState> m_state;
    std::uint64_t m_id = 0;
};

// A view of a source's cancellation. Cheap to copy; thread-safe. A default token is None(): never canceled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : m_state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return m_state != nullptr; }
    bool IsCancellationRequested() const;
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs callback once cancellation is requested, on the canceling thread; at once on this thread when
    // already requested. Keep the registration as long as the callback may run. A token that cannot be
    // canceled returns an empty registration.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.m_state == b.m_state; }

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

// Requests cancellation. Copies share one state; thread-safe. Destroying the source does not cancel.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    // A source canceled when any of the given tokens is (already canceled when one already is).
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(m_state); }
    bool IsCancellationRequested() const;

    // Marks the state canceled and runs the registered callbacks (latest registered first) on this thread.
    // Later calls do nothing. When callbacks throw, all still run, and then an AggregateException of their
    // exceptions is thrown.
    void Cancel();
    // Cancels once the duration has passed on clock (the system clock by default). A later call replaces
    // the pending one. Does nothing once canceled.
    void CancelAfter(std::chrono::nanoseconds delay);
    void CancelAfter(std::chrono::nanoseconds delay, IClock& clock);

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

} // namespace Ostrel
