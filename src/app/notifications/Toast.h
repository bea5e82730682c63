#pragma once
#include "app/notifications/ToastIconType.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Ostrel {

class IClock;

// A short in-app notification, shown by the toast service one at a time. The base of every kind.
// Its lifetime counts in ticks of one second while it is shown.
class Toast {
public:
    // CreatedAt is the clock's UTC time now (the system clock when none is given). Pausable is set.
    Toast(ToastIconType iconType, std::string message, uint8_t priority, int16_t lifetime,
          std::shared_ptr<IClock> clock = nullptr);
    virtual ~Toast() = default;
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;

    const std::string& Message() const { return m_message; }
    ToastIconType IconType() const { return m_iconType; }
    // Higher wins.
    uint8_t Priority() const { return m_priority; }
    std::chrono::system_clock::time_point CreatedAt() const { return m_createdAt; }

    // Remaining ticks. Thread-safe.
    int16_t Lifetime() const { return m_lifetime->load(); }
    void SetLifetime(int16_t value) { m_lifetime->store(value); }

    // The countdown stops while the toast is hovered or the user is away. Set by default.
    bool Pausable() const { return m_pausable; }
    void SetPausable(bool value) { m_pausable = value; }
    // Dropped when another toast is shown. Clear by default.
    bool Skippable() const { return m_skippable; }
    void SetSkippable(bool value) { m_skippable = value; }
    // Shown in attention colours. Clear by default.
    bool IsAttention() const { return m_isAttention; }
    void SetIsAttention(bool value) { m_isAttention = value; }

    // Priority x 100 plus the seconds since CreatedAt: a toast beats one of the next higher
    // priority only when it is more than 100 seconds older.
    double Score(std::chrono::system_clock::time_point now) const;

protected:
    // The remaining lifetime lives in a cell of its own so that background watches may outlive
    // the toast.
    const std::shared_ptr<std::atomic<int16_t>>& LifetimeCell() const { return m_lifetime; }
    const std::shared_ptr<IClock>& Clock() const { return m_clock; }

private:
    std::string m_message;
    ToastIconType m_iconType;
    uint8_t m_priority;
    std::shared_ptr<std::atomic<int16_t>> m_lifetime;
    std::atomic<bool> m_pausable{true};
    std::atomic<bool> m_skippable{false};
    std::atomic<bool> m_isAttention{false};
    std::shared_ptr<IClock> m_clock;
    std::chrono::system_clock::time_point m_createdAt;
};

} // namespace Ostrel
