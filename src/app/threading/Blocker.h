#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ui/contracts/INotifyPropertyChanged.h"

namespace Ostrel {

// A counted busy state: any number of operations hold it at once, each through its own token, and it is
// blocked while any hold is open. Every block and every release raises "IsBlocked" (whether or not it
// changed) synchronously on the calling thread; subscribers that touch the UI post there themselves.
// Block and release are safe from any thread.
class Blocker final : public INotifyPropertyChanged {
public:
    // One hold. Dispose (or destruction) releases it, once; a token whose blocker is gone releases nothing.
    // Move-only, one owner.
    class [[nodiscard]] BlockToken {
    public:
        BlockToken() = default;
        BlockToken(BlockToken&& other) noexcept;
        BlockToken& operator=(BlockToken&& other) noexcept;
        BlockToken(const BlockToken&) = delete;
        BlockToken& operator=(const BlockToken&) = delete;
        ~BlockToken() { Dispose(); }

        void Dispose();

    private:
        friend class Blocker;
        BlockToken(Blocker* blocker, std::weak_ptr<std::atomic<int>> count)
            : m_blocker(blocker), m_count(std::move(count)) {}

        Blocker* m_blocker = nullptr;
        std::weak_ptr<std::atomic<int>> m_count;
    };

    Blocker() = default;
    Blocker(const Blocker&) = delete;
    Blocker& operator=(const Blocker&) = delete;

    BlockToken Block();
    bool IsBlocked() const { return m_count->load() > 0; }

    // "Vuru" when free, "Blocked" with one hold, otherwise "<holds> Blocks".
    std::string ToString() const;

    PropertyChangedEvent& PropertyChanged() override { return m_propertyChanged; }
    // The one "IsBlocked" change record of blockers (tab blockers raise it too).
    static const PropertyChangedEventArgs& IsBlockedArgs();

private:
    void RaiseChanged();

    // Shared with the tokens, held weakly there, so that a token outliving its blocker is harmless.
    std::shared_ptr<std::atomic<int>> m_count = std::make_shared<std::atomic<int>>(0);
    PropertyChangedEvent m_propertyChanged;
};

} // namespace Ostrel
