#include "platform/base/Cancellation.h"

#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Ostrel {
namespace detail {

class CancellationState {
public:
    bool IsCanceled() const { return m_canceled.load(std::memory_order_acquire); }

    // Returns 0 without keeping callback when already canceled.
    std::uint64_t Add(std::function<void()>& callback) {
        std::lock_guard lock(m_mutex);
        if (IsCanceled()) return 0;
        std::uint64_t id = m_nextId++;
        m_callbacks.emplace(id, std::move(callback));
        return id;
    }

    void Remove(std::uint64_t id) {
        std::unique_lock lock(m_mutex);
        if (m_callbacks.erase(id) > 0) return;
        // Running on the canceling thread: wait for it to finish, unless we are that thread.
        if (m_runningId == id && m_cancelingThread != std::this_thread::get_id())
            m_done.wait(lock, [&] { return m_runningId != id; });
    }

    void Cancel() {
        {
            std::lock_guard lock(m_mutex);
            if (IsCanceled()) return;
            m_canceled.store(true, std::memory_order_release);
            m_cancelingThread = std::this_thread::get_id();
            m_timer.Cancel();
        }
        std::vector<std::exception_ptr> failures;
        for (;;) {
            std::function<void()> callback;
            {
                std::lock_guard lock(m_mutex);
                if (m_callbacks.empty()) break;
                auto last = std::prev(m_callbacks.end());
                m_runningId = last->first;
                callback = std::move(last->second);
                m_callbacks.erase(last);
            }
            try {
                callback();
            } catch (...) {
                failures.push_back(std::current_exception());
            }
            callback = nullptr; // release captures before waiters go on
            {
                std::lock_guard lock(m_mutex);
                m_runningId = 0;
            }
            m_done.notify_all();
        }
        std::vector<CancellationTokenRegistration> linked;
        {
            std::lock_guard lock(m_mutex);
            m_cancelingThread = {};
            linked.swap(m_linked);
        }
        linked.clear();
        if (!failures.empty()) throw AggregateException(std::move(failures));
    }

    void SetTimer(TimerHandle timer) {
        std::lock_guard lock(m_mutex);
        m_timer.Cancel();
        if (IsCanceled())
            timer.Cancel();
        else
            m_timer = std::move(timer);
    }

    void AddLinked(CancellationTokenRegistration registration) {
        std::lock_guard lock(m_mutex);
        m_linked.push_back(std::move(registration));
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    std::atomic<bool> m_canceled{false};
    std::map<std::uint64_t, std::function<void()>> m_callbacks;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_runningId = 0;
    std::thread::id m_cancelingThread;
    TimerHandle m_timer;
    std::vector<CancellationTokenRegistration> m_linked;
};

} // namespace detail

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id) {
    other.m_id = 0;
}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void CancellationTokenRegistration::Reset() {
    if (auto state = std::move(m_state)) state->Remove(m_id);
    m_id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return m_state && m_state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!m_state || !callback) return {};
    std::uint64_t id = m_state->Add(callback);
    if (id == 0) {
        callback();
        return {};
    }
    return CancellationTokenRegistration(m_state, id);
}

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked.m_state;
    for (const auto& token : tokens) {
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        linked.m_state->AddLinked(std::move(registration));
    }
    return linked;
}

bool CancellationTokenSource::IsCancellationRequested() const { return m_state->IsCanceled(); }

void CancellationTokenSource::Cancel() { m_state->Cancel(); }

void CancellationTokenSource::CancelAfter(std::chrono::nanoseconds delay) {
    CancelAfter(delay, SystemClock::Instance());
}

void CancellationTokenSource::CancelAfter(std::chrono::nanoseconds delay, IClock& clock) {
    if (delay <= std::chrono::nanoseconds::zero()) {
        Cancel();
        return;
    }
    std::weak_ptr<detail::CancellationState> weak = m_state;
    m_state->SetTimer(clock.ScheduleAfter(delay, [weak] {
        if (auto state = weak.lock()) state->Cancel();
    }));
}

} // namespace Ostrel
